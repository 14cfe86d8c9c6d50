/*
 * Finds the pixel area a drawing covers and renders the chosen part of it into a bitmap. Bounds
 * are widened to whole pixels first; the area is then expressed relative to an anchor, cut down by
 * the window, and drawn shifted so that the part starts at pixel (0, 0). Empty results stand for
 * nothing to draw.
 */
#include "label/element/drawn_picture.h"

#include <algorithm>
#include <cmath>

#include "label/element/dot_math.h"
#include "platform/gfx/graphics.h"

namespace orvane {

namespace {

// With both edges within this limit a difference is at most 2e9, which still fits an int.
constexpr double kEdgeLimit = 1e9;

int Edge(double v) { return static_cast<int>(std::clamp(v, -kEdgeLimit, kEdgeLimit)); }

}  // namespace

kest::gfx::Rect CoveringPixels(const kest::gfx::RectF& bounds, float margin) {
  if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) ||
      !std::isfinite(bounds.height) || !(bounds.width >= 0) || !(bounds.height >= 0))
    return {};
  // Rounding outward keeps partly covered pixels: x 2.5, width 4 and margin 0.5 give left 2 and
  // right 7.
  const int left = Edge(std::floor(double(bounds.x) - margin));
  const int top = Edge(std::floor(double(bounds.y) - margin));
  const int right = Edge(std::ceil(double(bounds.x) + bounds.width + margin));
  const int bottom = Edge(std::ceil(double(bounds.y) + bounds.height + margin));
  return {left, top, right - left, bottom - top};
}

kest::gfx::Bitmap RenderDrawnPicture(const kest::gfx::Rect& area, kest::gfx::Point anchor, const CanvasWindow& window,
                                     const std::function<void(kest::gfx::Graphics&)>& draw,
                                     kest::gfx::Point& offset) {
  if (area.width <= 0 || area.height <= 0) return {};
  const kest::gfx::Point corner{SaturateInt32(int64_t{area.x} - anchor.x), SaturateInt32(int64_t{area.y} - anchor.y)};
  // part is relative to the area's own corner, so it is added to area for drawing and to corner
  // for the offset.
  const kest::gfx::Rect part = ChooseWindow(window, {corner.x, corner.y, area.width, area.height});
  if (part.width <= 0 || part.height <= 0) return {};
  kest::gfx::Bitmap bitmap(part.width, part.height, kest::gfx::PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  kest::gfx::Graphics graphics(bitmap);
  graphics.SetSmoothingMode(kest::gfx::SmoothingMode::HighQuality);
  graphics.Clear(kest::gfx::kOpaqueWhite);
  // Whole-pixel moves: the picture's pixels are the drawing's own.
  graphics.TranslateTransform(static_cast<float>(-(int64_t{area.x} + part.x)),
                              static_cast<float>(-(int64_t{area.y} + part.y)));
  draw(graphics);
  // With area.x 100, anchor.x 80 and part.x 5, the drawing moves by -105 and offset.x is 25. The
  // early returns leave offset unchanged.
  offset = {AddDots(corner.x, part.x), AddDots(corner.y, part.y)};
  return bitmap;
}

}  // namespace orvane
