#pragma once
// The picture of an element's own drawing for the encoders: black on white with high-quality
// smoothing, of the area the drawing covers, so that what prints is what the label shows.

#include <functional>

#include "label/element/canvas_window.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace kest::gfx {
class Graphics;
}  // namespace kest::gfx

namespace orvane {

// The whole pixels that bounds reach, grown by margin on every side (edges within +-1e9).
kest::gfx::Rect CoveringPixels(const kest::gfx::RectF& bounds, float margin);

// The part of area (dots of the drawing) that window chooses, drawn by draw in the coordinates of
// area; the window sees area relative to anchor. offset receives the picture's top-left corner
// relative to anchor. Null for an empty area or part, or a picture too large to make.
kest::gfx::Bitmap RenderDrawnPicture(const kest::gfx::Rect& area, kest::gfx::Point anchor, const CanvasWindow& window,
                                     const std::function<void(kest::gfx::Graphics&)>& draw,
                                     kest::gfx::Point& offset);

}  // namespace orvane
