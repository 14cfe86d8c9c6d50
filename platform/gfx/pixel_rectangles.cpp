/*
 * Recognises a path built solely of pixel-aligned rectangles and lists them in device pixels. Each
 * figure is cut out by its point types, its corners are mapped and snapped to integers, and the
 * edges are checked for right-angled turns before a rectangle is stored. A figure that fails any
 * step ends the call with false, when out may already hold earlier rectangles, so out counts only
 * after true.
 */
#include "platform/gfx/pixel_rectangles.h"

#include <algorithm>
#include <cmath>

namespace kest::gfx {
namespace {

constexpr float kPixelTolerance = 1.0f / 1024;
constexpr float kMaxCoordinate = 1e7f;

bool WholePixel(float v, int& out) {
  // The negated test refuses NaN as well as infinities and keeps the cast to int in range.
  if (!(std::fabs(v) < kMaxCoordinate)) return false;
  const float r = std::round(v);
  if (std::fabs(v - r) > kPixelTolerance) return false;
  out = static_cast<int>(r);
  return true;
}

// Four corners in order, each edge horizontal or vertical.
bool IsAxisAligned(const PointF (&c)[4]) {
  for (int i = 0; i < 4; ++i) {
    const PointF& a = c[i];
    const PointF& b = c[(i + 1) % 4];
    // An edge of no length is neither, so a figure collapsed by snapping is refused.
    const bool horizontal = a.y == b.y && a.x != b.x;
    const bool vertical = a.x == b.x && a.y != b.y;
    if (!horizontal && !vertical) return false;
    const PointF& n = c[(i + 2) % 4];
    // Consecutive edges turn: one horizontal, the next vertical.
    if (horizontal == (b.y == n.y)) return false;
  }
  return true;
}

}  // namespace

bool AsPixelRectangles(const Path& path, const Matrix& transform, std::vector<Rect>& out) {
  out.clear();
  const auto points = path.Points();
  const auto types = path.Types();
  const size_t n = std::min(points.size(), types.size());
  size_t i = 0;
  while (i < n) {
    if ((types[i] & point_type::kTypeMask) != point_type::kStart) return false;
    size_t end = i + 1;
    // A run ends at the next non-line point or just after a closed one; whatever follows must then
    // be a start point.
    while (end < n && (types[end] & point_type::kTypeMask) == point_type::kLine &&
           !(types[end - 1] & point_type::kClose))
      ++end;
    const size_t count = end - i;
    if (count != 4 && count != 5) return false;
    PointF corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = transform.Map(points[i + k]);
    if (count == 5) {
      const PointF last = transform.Map(points[i + 4]);
      if (last.x != corners[0].x || last.y != corners[0].y) return false;
    }
    int xs[4], ys[4];
    for (int k = 0; k < 4; ++k)
      if (!WholePixel(corners[k].x, xs[k]) || !WholePixel(corners[k].y, ys[k])) return false;
    PointF snapped[4];
    for (int k = 0; k < 4; ++k) snapped[k] = {float(xs[k]), float(ys[k])};
    if (!IsAxisAligned(snapped)) return false;
    // Corners may run either way round from any corner: (10,2), (4,2), (4,8), (10,8) give {4, 2,
    // 6, 6}.
    const int left = *std::min_element(xs, xs + 4), right = *std::max_element(xs, xs + 4);
    const int top = *std::min_element(ys, ys + 4), bottom = *std::max_element(ys, ys + 4);
    out.push_back({left, top, right - left, bottom - top});
    i = end;
  }
  return !out.empty();
}

}  // namespace kest::gfx
