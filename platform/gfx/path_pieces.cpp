#include "platform/gfx/path_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kest::gfx {

namespace {

// Device pixels a figure can touch: [left, right) x [top, bottom). Its curves lie in the hull of
// their points, under any affine transform.
struct PixelBox {
  double left = std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();
};

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// No pixel in both.
bool Apart(const PixelBox& a, const PixelBox& b) {
  return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

bool IsFigureStart(const Path& path, int i) {
  return (path.Types()[static_cast<size_t>(i)] & point_type::kTypeMask) == point_type::kStart;
}

}  // namespace

std::vector<int> DisjointPieceStarts(const Path& path, const Matrix& transform, int minPiecePoints) {
  const int count = path.PointCount();
  std::vector<PointF> device(path.Points().begin(), path.Points().end());
  transform.TransformPoints(device);
  std::vector<int> figureStarts;
  std::vector<PixelBox> boxes;
  // Each figure's extremes first, rounded out to pixels once: the floor of the least is the least floor.
  float left = 0, top = 0, right = 0, bottom = 0;
  const auto closeFigure = [&] {
    if (figureStarts.empty()) return;
    boxes.push_back({std::floor(double{left}), std::floor(double{top}), std::ceil(double{right}), std::ceil(double{bottom})});
  };
  for (int i = 0; i < count; ++i) {
    const PointF p = device[static_cast<size_t>(i)];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {0};
    if (i == 0 || IsFigureStart(path, i)) {
      closeFigure();
      figureStarts.push_back(i);
      left = right = p.x;
      top = bottom = p.y;
      continue;
    }
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  closeFigure();
  const size_t figures = boxes.size();
  // The box of all figures from f on.
  std::vector<PixelBox> after(figures + 1);
  for (size_t f = figures; f-- > 0;) after[f] = Union(after[f + 1], boxes[f]);
  std::vector<int> starts{0};
  PixelBox before;  // the box of all figures before f
  for (size_t f = 0; f < figures; ++f) {
    const int start = figureStarts[f];
    if (f > 0 && start - starts.back() >= minPiecePoints && Apart(before, after[f])) starts.push_back(start);
    before = Union(before, boxes[f]);
  }
  return starts;
}

Path PathPiece(const Path& path, const std::vector<int>& starts, size_t i) {
  const auto begin = static_cast<size_t>(starts[i]);
  const size_t end = i + 1 < starts.size() ? static_cast<size_t>(starts[i + 1]) : path.Points().size();
  return path.Part(begin, end - begin);
}

}  // namespace kest::gfx
