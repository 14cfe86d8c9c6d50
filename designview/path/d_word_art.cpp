/*
 * Draws a fixed text as shaped glyph outlines. Draw gathers the zoomed box, font and shape into a
 * WordArtSpec, LayOutWordArt returns the glyph paths, and each path is filled or stroked in the
 * same colour. The box and em size are scaled before the layout, so the paths need no scaling
 * afterwards, only the rotation already set on the graphics.
 */
#include "designview/path/d_word_art.h"

#include <vector>

#include "designview/element/d_kinds.h"
#include "designview/element/default_font.h"
#include "designview/element/rotated_frame.h"
#include "label/element/color.h"
#include "label/word_art/word_art_layout.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/path.h"
#include "platform/gfx/pen.h"

namespace orvane {

DWordArt::DWordArt(DPaper* paper) : DElement(d_kind::kWordArt, paper), font(NinePointFont(u"宋体")) {}

std::u16string DWordArt::GetDefaultName() const { return u"艺术字"; }

void DWordArt::GetBounds(DRect& out) const { out = BoxBounds(x, y, width, height); }

void DWordArt::SetBounds(const DRect& b) {
  x = b.left;
  y = b.top;
  width = b.Width();
  height = b.Height();
}

void DWordArt::Draw(kest::gfx::Graphics& graphics, bool, bool selected, bool hot, float zoom,
                    const kest::gfx::Bitmap*) {
  if (text.empty() || !IsUsableZoom(zoom)) return;
  const kest::gfx::Rect box{Zoomed(x, zoom), Zoomed(y, zoom), Zoomed(width, zoom), Zoomed(height, zoom)};
  // The text turns about the top-left corner of its box, where DPath turns about the centre.
  RotatedFrame rotation(graphics, angle, box.x, box.y);
  WordArtSpec spec;
  spec.x = box.x;
  spec.y = box.y;
  spec.width = box.width;
  spec.height = box.height;
  spec.layout = shape;
  spec.arcStep = arcStep;
  spec.family = kest::gfx::FontFamily(font.FaceName());
  spec.style = GetFontStyle(font);
  // The em size follows the zoom like the box does: a height of 400 at zoom 0.1 gives 40 pixels.
  spec.em = static_cast<float>(font.height) * zoom;
  spec.ellipseScale = spec.curveScale = font.HorizontalScale();
  spec.text = text;
  const kest::gfx::SolidBrush brush(ColorToArgb(foreColor));
  const kest::gfx::Pen pen(ColorToArgb(foreColor), static_cast<float>(Zoomed(outlineWidth, zoom)));
  // A box that has shrunk to nothing at this zoom skips the layout, yet the selection frame below
  // is still drawn if asked for.
  if (box.width > 0 && box.height > 0)
    for (const kest::gfx::Path& glyphs : LayOutWordArt(spec)) {
      if (outlineOnly)
        graphics.DrawPath(pen, glyphs);
      else
        graphics.FillPath(brush, glyphs);
    }
  DrawSelectionIfAsked(graphics, box, selected, hot);
}

}  // namespace orvane
