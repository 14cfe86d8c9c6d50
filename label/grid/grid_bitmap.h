#pragma once
// The picture a grid gives the encoders: 24-bit, white, drawn in black with high-quality smoothing.

#include <cstdint>
#include <functional>

#include "label/element/canvas_window.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"

namespace orvane {

// Only the part of the width x height canvas that window chooses (the whole canvas without one),
// drawn by render in canvas coordinates. Null for a size or part of 0 or less or a bitmap that
// cannot be made.
kest::gfx::Bitmap RenderGridBitmap(int32_t width, int32_t height, const CanvasWindow& window,
                                   const std::function<void(kest::gfx::Graphics&)>& render);

}  // namespace orvane
