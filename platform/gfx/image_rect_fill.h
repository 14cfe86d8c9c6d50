#pragma once
// Internal to platform/gfx: whole-pixel rectangles written straight into 32-bit image rows.

#include <QImage>

#include <cstdint>
#include <span>

#include "platform/gfx/geometry.h"

namespace kest::gfx {

// Sets every pixel of rects, clipped to the image, to value (one 32-bit word a pixel). False, nothing
// written, for an image that is not 32 bits a pixel.
bool FillImageRects(QImage& image, std::span<const Rect> rects, std::uint32_t value);

}  // namespace kest::gfx
