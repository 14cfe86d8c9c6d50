/*
 * Limits the rectangle a caller's window function returns to the canvas, whose own corner counts
 * as 0,0.
 */
#include "label/element/canvas_window.h"

#include <algorithm>
#include <cstdint>

namespace orvane {

kest::gfx::Rect ChooseWindow(const CanvasWindow& window, const kest::gfx::Rect& canvas) {
  const kest::gfx::Rect whole{0, 0, canvas.width, canvas.height};
  if (!window) return whole;
  const kest::gfx::Rect w = window(canvas);
  // Never more than the canvas itself.
  const int64_t left = std::clamp<int64_t>(w.x, 0, canvas.width);
  const int64_t top = std::clamp<int64_t>(w.y, 0, canvas.height);
  // Summed in 64 bits and never below left, so the width cannot be negative: x -20 and width 50 on
  // a 100-wide canvas give 0 to 30.
  const int64_t right = std::clamp<int64_t>(int64_t{w.x} + w.width, left, canvas.width);
  const int64_t bottom = std::clamp<int64_t>(int64_t{w.y} + w.height, top, canvas.height);
  return {int(left), int(top), int(right - left), int(bottom - top)};
}

}  // namespace orvane
