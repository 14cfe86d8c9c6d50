/*
 * Thickens closed outlines by moving each point along the normals of its two neighbouring edges.
 * The points are first split into figures, then the largest figure decides which side is outside,
 * and that one sign is used for all of them. Holes wound the opposite way therefore shrink while
 * outer contours grow.
 */
#include "platform/gfx/outline_embolden.h"

#include <cmath>

#include "platform/gfx/path.h"

namespace kest::gfx {
namespace {

struct Figure {
  std::size_t first;
  std::size_t last;  // inclusive
};

// Shoelace sum over the points, control points included. The square (0,0), (10,0), (10,10), (0,10)
// gives +100; the reverse order gives -100.
double SignedArea(const std::vector<PointF>& p, const Figure& f) {
  double sum = 0;
  for (std::size_t i = f.first; i <= f.last; ++i) {
    const PointF& a = p[i];
    const PointF& b = p[i == f.last ? f.first : i + 1];
    sum += double(a.x) * b.y - double(b.x) * a.y;
  }
  return sum / 2;
}

// Unit normal to the left of direction (dx, dy) times side; zero for a zero-length step.
void Normal(double dx, double dy, double side, double& nx, double& ny) {
  const double len = std::hypot(dx, dy);
  if (len == 0) {
    nx = ny = 0;
    return;
  }
  nx = side * dy / len;
  ny = side * -dx / len;
}

}  // namespace

void EmboldenFigures(std::vector<PointF>& points, const std::vector<std::uint8_t>& types, std::size_t from,
                     double offset) {
  std::vector<Figure> figures;
  for (std::size_t i = from; i < points.size() && i < types.size(); ++i) {
    if ((types[i] & point_type::kTypeMask) == point_type::kStart || figures.empty()) figures.push_back({i, i});
    figures.back().last = i;
  }
  double largest = 0, orientation = 0;
  for (const Figure& f : figures) {
    const double a = SignedArea(points, f);
    if (std::abs(a) > largest) {
      largest = std::abs(a);
      orientation = a > 0 ? 1 : -1;
    }
  }
  // Without any enclosed area there is no outside, so the points stay as they are.
  if (orientation == 0) return;
  for (const Figure& f : figures) {
    const std::size_t n = f.last - f.first + 1;
    if (n < 3) continue;
    // Normals must come from unmoved points, so the figure is copied before it is overwritten.
    const std::vector<PointF> original(points.begin() + std::ptrdiff_t(f.first),
                                       points.begin() + std::ptrdiff_t(f.last + 1));
    for (std::size_t k = 0; k < n; ++k) {
      // Nearest distinct neighbours on both sides.
      std::size_t prev = (k + n - 1) % n, next = (k + 1) % n;
      // The guard ends the search when all points of the figure coincide.
      for (std::size_t guard = 0; guard < n && original[prev] == original[k]; ++guard) prev = (prev + n - 1) % n;
      for (std::size_t guard = 0; guard < n && original[next] == original[k]; ++guard) next = (next + 1) % n;
      double n1x, n1y, n2x, n2y;
      Normal(original[k].x - original[prev].x, original[k].y - original[prev].y, orientation, n1x, n1y);
      Normal(original[next].x - original[k].x, original[next].y - original[k].y, orientation, n2x, n2y);
      // Miter of the two offset edges, limited where the contour turns back on itself.
      const double d = std::max(1 + n1x * n2x + n1y * n2y, 0.25);
      // A square corner with normals (-1,0) and (0,-1) has d = 1 and moves by (-offset, -offset);
      // on a straight edge d = 2 cancels the doubled normal. The floor of 0.25 keeps any shift
      // below about 2.83 * offset.
      points[f.first + k] = {float(original[k].x + (n1x + n2x) * offset / d),
                             float(original[k].y + (n1y + n2y) * offset / d)};
    }
  }
}

}  // namespace kest::gfx
