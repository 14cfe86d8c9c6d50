#pragma once
// The picture a grid gives the encoders: 24-bit, white, drawn in black with high-quality smoothing,
// with room around the box for the half of each outer line that lies outside it.

#include <cstdint>
#include <functional>

#include "label/element/canvas_window.h"
#include "label/grid/grid_canvas.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// The right (or bottom) edge of a column (or row) that starts at start and is length long: never
// past the element's own edge end.
int64_t EdgeWithin(int64_t start, int64_t length, int64_t end);

// The part that window chooses of the width x height box grown by the room its lines need, drawn
// by render on a monochrome canvas of those lines with the box's corner at (0, 0). offset receives
// the picture's corner relative to the box's. Null for a box without size, an empty part or a
// picture too large to make.
kest::gfx::Bitmap RenderGridBitmap(int32_t width, int32_t height, const GridLineStyle& lines,
                                   const CanvasWindow& window, const std::function<void(GridCanvas&)>& render,
                                   kest::gfx::Point& offset);

}  // namespace orvane
