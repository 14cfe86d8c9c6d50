#pragma once
// Paths made only of axis-aligned rectangles on whole device pixels (barcode bars, modules).

#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"

namespace kest::gfx {

// The device rectangles of path under transform when every figure is a rectangle (4 or 5 points,
// edges parallel to the axes after the transform) whose corners land on whole pixels; false
// otherwise. Filled without antialiasing, their union covers exactly the pixels a scanline fill
// with the winding rule sets.
bool AsPixelRectangles(const Path& path, const Matrix& transform, std::vector<Rect>& out);

}  // namespace kest::gfx
