#pragma once
// Internal to platform/gfx: synthetic bold for faces that have no bold design.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/geometry.h"

namespace kest::gfx {

// Moves every point of the closed figures in points[from..] (types as in path.h) away from the ink
// by `offset` world units, so strokes grow by 2 * offset. The ink side is taken from the orientation
// of the figure with the largest area, so counters (holes) shrink. Points keep their types.
void EmboldenFigures(std::vector<PointF>& points, const std::vector<std::uint8_t>& types, std::size_t from,
                     double offset);

}  // namespace kest::gfx
