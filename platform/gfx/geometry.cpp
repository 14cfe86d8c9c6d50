/*
 * Joins two float rectangles by their outermost edges: x ranges 0..10 and 5..25 give x 0, width
 * 25.
 */
#include "platform/gfx/geometry.h"

#include <algorithm>

namespace kest::gfx {

RectF UnionRect(const RectF& a, const RectF& b) {
  const float left = std::min(a.x, b.x);
  const float top = std::min(a.y, b.y);
  const float right = std::max(a.Right(), b.Right());
  const float bottom = std::max(a.Bottom(), b.Bottom());
  return {left, top, right - left, bottom - top};
}

}  // namespace kest::gfx
