// KLabel::WriteSvg: one group with an optional background rectangle and the outlines as one path.

#include <cmath>

#include "label/element/svg_attributes.h"
#include "label/text/k_label.h"
#include "label/text/label_colors.h"
#include "label/text/label_layout.h"

namespace orvane {

namespace {

constexpr int32_t kNone = -1;

// lround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int32_t SvgNumber(float value) { return static_cast<int32_t>(std::lround(value)); }

}  // namespace

void KLabel::WriteSvg(std::string& out) {
  // Colour mode leaves an unreversed background unmasked, so a negative one reaches the test below
  // and drops the rectangle.
  const LabelColors colors = LabelColorsFor(*this, false);
  out.append("<g");
  // The layout knows nothing of rotation, so it goes on the group and turns the rectangle and the
  // outlines together.
  if (rotation != 0) AppendSvgRotate(out, rotation, xDots, yDots);
  out.append(">");

  // The group must still be closed here, or the SVG would be malformed.
  if (displayText.empty()) {
    out.append("</g>");
    return;
  }
  const LabelFace face(*this);
  const LayoutBox box{static_cast<float>(xDots), static_cast<float>(yDots), static_cast<float>(widthDots),
                      static_cast<float>(heightDots)};
  // The SVG rules take the background rectangle from the outline, whatever the last argument says.
  const LabelLayout layout = LayOutLabel(*this, face, box, LayoutRules::kSvg, true);
  if (layout.outcome == LayoutOutcome::kLaidOut) {
    if (colors.background >= 0 || layout.outlineBoxAlways) {
      out.append("<rect");
      AppendSvgInt(out, "x", SvgNumber(layout.background.x));
      AppendSvgInt(out, "y", SvgNumber(layout.background.y));
      AppendSvgInt(out, "width", SvgNumber(layout.background.width));
      AppendSvgInt(out, "height", SvgNumber(layout.background.height));
      AppendSvgColor(out, "stroke", kNone);
      AppendSvgColor(out, "fill", colors.background);
      out.append("/>");
    }
    // SVG paints in document order, so the path has to follow the rectangle to stay visible.
    out.append("<path");
    const auto points = layout.text.Points();
    AppendSvgPathData(out, static_cast<int>(points.size()), points.data(), layout.text.Types().data());
    AppendSvgColor(out, "stroke", kNone);
    AppendSvgColor(out, "fill", colors.text);
    out.append("/>");
  }
  out.append("</g>");
}

}  // namespace orvane
