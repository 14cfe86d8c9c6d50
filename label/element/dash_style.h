#pragma once
// Dash styles of lines and outlines: 0 and anything outside 1-4 is solid.

#include <cstdint>
#include <vector>

namespace kest::gfx {
class Pen;
}  // namespace kest::gfx

namespace orvane {

bool IsDashedStyle(int32_t style);

// Dash array for a pen of the given width in dots, in the drawing layer's convention (entries are
// multiples of the pen width, which the layer multiplies by the width again). Empty for solid.
std::vector<float> PenDashPattern(int32_t style, float width);

// Sets a dashed style's pattern on the pen for a stroke width in dots; a solid style leaves the
// pen solid.
void ApplyDashStyle(kest::gfx::Pen& pen, int32_t style, float width);

// The stroke-dasharray numbers of SVG for an integer stroke width. Empty for solid.
std::vector<int> SvgDashValues(int32_t style, int width);

}  // namespace orvane
