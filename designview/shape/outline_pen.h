#pragma once
// The outline pen of lines, shapes and tables: the stroke width at the zoom, rounded, in the opaque
// stroke colour, with the dash pattern of the dash style in multiples of that width.

#include <cstdint>

#include "platform/gfx/pen.h"

namespace orvane {

kest::gfx::Pen MakeOutlinePen(int32_t strokeWidth, int32_t strokeColor, int32_t dashStyle, float zoom);

}  // namespace orvane
