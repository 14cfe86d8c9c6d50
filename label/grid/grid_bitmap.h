#pragma once
// The picture a grid gives the encoders: 24-bit, white, drawn in black with high-quality smoothing.

#include <cstdint>
#include <functional>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"

namespace orvane {

// Null for a size of 0 or less or a bitmap that cannot be made.
kest::gfx::Bitmap RenderGridBitmap(int32_t width, int32_t height,
                                   const std::function<void(kest::gfx::Graphics&)>& render);

}  // namespace orvane
