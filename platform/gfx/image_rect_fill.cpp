/*
 * Fills clipped rectangles by writing 32-bit words directly into the rows of an image.
 */
#include "platform/gfx/image_rect_fill.h"

#include <algorithm>

namespace kest::gfx {

bool FillImageRects(QImage& image, std::span<const Rect> rects, std::uint32_t value) {
  if (image.depth() != 32) return false;
  const int width = image.width(), height = image.height();
  std::uint8_t* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (const Rect& r : rects) {
    // The sum is made in 64 bits so that x + width cannot overflow. On an image 10 wide, x = -5
    // and width = 20 give columns 0 to 9.
    const int left = std::max(r.x, 0), right = int(std::min<long long>(width, (long long)r.x + r.width));
    const int top = std::max(r.y, 0), bottom = int(std::min<long long>(height, (long long)r.y + r.height));
    if (left >= right || top >= bottom) continue;
    for (int y = top; y < bottom; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(bits + y * stride);
      std::fill(row + left, row + right, value);
    }
  }
  return true;
}

}  // namespace kest::gfx
