// DLabel::Draw: the text laid out in its zoomed box by the label layout the print side draws with,
// with the screen's own background rules.

#include <algorithm>
#include <cmath>

#include "designview/element/rotated_frame.h"
#include "designview/element/source_marker.h"
#include "designview/text/d_label.h"
#include "label/element/color.h"
#include "label/text/label_layout.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/text_measure.h"

namespace orvane {

namespace {

using kest::gfx::RectF;

struct TextColors {
  int32_t text;
  int32_t background;  // below 0: none
};

// Inverted: the text in the background colour (white without one) on the text colour.
TextColors ColorsOf(bool inverted, int32_t textColor, int32_t backColor) {
  if (!inverted) return {textColor, backColor};
  return {backColor & 0xFFFFFF, textColor & 0xFFFFFF};
}

// A placed path rescaled horizontally about the box's left edge from `from` to `to`.
void Rescale(kest::gfx::Path& path, float left, float top, float from, float to) {
  path.Translate(-left, -top);
  path.Scale(to / from, 1.0f);
  path.Translate(left, top);
}

}  // namespace

void DLabel::Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
                  const kest::gfx::Bitmap* marker) {
  if (!IsUsableZoom(zoom)) return;
  const kest::gfx::Rect box{Zoomed(x, zoom), Zoomed(y, zoom), Zoomed(width, zoom), Zoomed(height, zoom)};
  RotatedFrame frame(graphics, angle, box.x, box.y);
  DrawText(graphics, box, zoom, showSourceMarker);
  if (showSourceMarker && HasAnyDataSource()) DrawSourceMarker(graphics, marker, box);
  DrawSelectionIfAsked(graphics, RectF{float(box.x), float(box.y), float(box.width), float(box.height)}, selected,
                       hot);
}

void DLabel::DrawText(kest::gfx::Graphics& graphics, const kest::gfx::Rect& box, float zoom,
                      bool showSourceMarker) const {
  const float em = static_cast<float>(font.height) * zoom;
  if (box.width <= 0 || box.height <= 0 || !(em > 0) || !std::isfinite(em)) return;
  const TextColors colors = ColorsOf(inverted, textColor, backColor);
  const bool withBackground = colors.background >= 0;
  const bool singleLine = IsSingleLine();
  const LabelFace face(font, em);
  const LabelText spec{text,   static_cast<uint8_t>(singleLine), autoSize, fillBox, shrinkToFit, squeeze,
                       hAlign, vAlign,                           lineSpacing, wrapChars};
  const LayoutBox place{float(box.x), float(box.y), float(box.width), float(box.height)};
  const RectF boxF{place.x, place.y, place.width, place.height};
  LabelLayout layout = LayOutLabel(spec, face, place, LayoutRules::kDrawing, withBackground);
  if (layout.outcome != LayoutOutcome::kLaidOut) return;

  if (autoSize && singleLine) {
    kest::gfx::StringFormat format(kest::gfx::string_format_flags::kNoWrap);
    RectF m;
    kest::gfx::MeasureString(text, face.measuring, RectF{place.x, place.y, 0, 0}, format, m);
    if (!(m.width > 0)) return;
    if (showSourceMarker) {
      // The editor's view: the text stretched over the whole box.
      Rescale(layout.text, place.x, place.y, face.scale, place.width / m.width);
      layout.background = boxF;
    }
  } else if (autoSize) {
    layout.background = boxF;
  } else if (singleLine && withBackground && !fillBox && layout.area == BackgroundArea::kText) {
    // The band behind the text keeps its side bearing on the left as on the right.
    const float left = std::max(layout.text.GetBounds().x - layout.naturalLeft, place.x);
    layout.background.width = layout.background.Right() - left;
    layout.background.x = left;
  }
  if (withBackground) graphics.FillRectangle(kest::gfx::SolidBrush(ColorToArgb(colors.background)), layout.background);
  graphics.FillPath(kest::gfx::SolidBrush(ColorToArgb(colors.text)), layout.text);
}

}  // namespace orvane
