#pragma once
// Pictures of templates print on every label the same: each is decoded and scaled to its element's
// size once, and later labels take a copy. Safe from any thread; bounded in pixels, emptied when full.

#include <cstddef>
#include <cstdint>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// The picture of bytes (a 1 x 1 white picture when they do not decode) stretched to width x height, as
// ScaleBitmap gives it, or only its part window as ScaleBitmapPart gives it; null for a width or height
// of 0 or less or an empty window.
kest::gfx::Bitmap ScaledPicture(const uint8_t* bytes, size_t length, int width, int height,
                                const kest::gfx::Rect* window = nullptr);

}  // namespace orvane
