/*
 * Looks up the stroke-width multiples of a dash style in one table and scales them for a pen or
 * for SVG; any other style finds an empty list, so both results are empty too.
 */
#include "label/element/dash_style.h"

#include "platform/gfx/pen.h"

namespace orvane {

namespace {

// Multiples of the stroke width per style 1-4; SVG uses twice these numbers.
const std::vector<int>& Multiples(int32_t style) {
  static const std::vector<int> kSolid;
  static const std::vector<int> kStyles[4] = {
      {6, 2, 2, 2, 2},
      {1, 1},
      {3, 2, 1, 2},
      {3, 1, 1, 1, 1, 1},
  };
  // The check keeps style - 1 within the table's indices 0-3.
  return IsDashedStyle(style) ? kStyles[style - 1] : kSolid;
}

}  // namespace

bool IsDashedStyle(int32_t style) {
  return style >= 1 && style <= 4;
}

std::vector<float> PenDashPattern(int32_t style, float width) {
  std::vector<float> pattern;
  for (int m : Multiples(style)) pattern.push_back(static_cast<float>(m) * width);
  return pattern;
}

void ApplyDashStyle(kest::gfx::Pen& pen, int32_t style, float width) {
  // Leaves before the pen is touched, so an empty pattern is never set.
  if (!IsDashedStyle(style)) return;
  pen.SetDashStyle(kest::gfx::DashStyle::Dash);
  pen.SetDashPattern(PenDashPattern(style, width));
}

std::vector<int> SvgDashValues(int32_t style, int width) {
  std::vector<int> values;
  // Style 2 at width 3 gives 6, 6.
  for (int m : Multiples(style)) values.push_back(2 * m * width);
  return values;
}

}  // namespace orvane
