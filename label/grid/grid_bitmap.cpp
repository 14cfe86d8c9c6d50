#include "label/grid/grid_bitmap.h"

#include <algorithm>

#include "label/element/drawn_picture.h"
#include "platform/gfx/graphics.h"

namespace orvane {

namespace {

// Half a line lies outside the box, a mitred frame corner up to 0.71 of a line; a line of width 0
// is one pixel wide, and smoothing spreads every edge by a pixel.
int32_t LineRoom(int32_t lineWidth) { return std::clamp(lineWidth, 0, 1 << 20) + 2; }

}  // namespace

int64_t EdgeWithin(int64_t start, int64_t length, int64_t end) { return std::min(start + length, std::max(start, end)); }

kest::gfx::Bitmap RenderGridBitmap(int32_t width, int32_t height, const GridLineStyle& lines,
                                   const CanvasWindow& window, const std::function<void(GridCanvas&)>& render,
                                   kest::gfx::Point& offset) {
  if (width <= 0 || height <= 0) return {};
  const int64_t room = LineRoom(lines.width);
  const int64_t w = std::min<int64_t>(int64_t{width} + 2 * room, 1 << 30);
  const int64_t h = std::min<int64_t>(int64_t{height} + 2 * room, 1 << 30);
  const kest::gfx::Rect area{static_cast<int>(-room), static_cast<int>(-room), static_cast<int>(w),
                             static_cast<int>(h)};
  return RenderDrawnPicture(
      area, {0, 0}, window,
      [&](kest::gfx::Graphics& graphics) {
        GraphicsGridCanvas canvas(graphics, true, lines);
        render(canvas);
      },
      offset);
}

}  // namespace orvane
