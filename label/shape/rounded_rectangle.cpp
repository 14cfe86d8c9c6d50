/*
 * Builds the outline clockwise from the top-left corner, with a limited radius that keeps
 * neighbouring arcs from overlapping.
 */
#include "label/shape/rounded_rectangle.h"

#include <algorithm>

namespace orvane {

double ClampCornerRadius(double w, double h, double r) {
  // A negative side would give an upper bound below 0, which std::clamp does not allow, so the
  // limit stops at 0. For 100 x 40 and a radius of 30 the limit is 20, and the left and right
  // sides shrink to a point.
  const double limit = std::max(0.0, std::min(w, h) / 2);
  return std::clamp(r, 0.0, limit);
}

void AddRoundedRectangle(kest::gfx::Path& path, double x, double y, double w, double h, double r) {
  r = ClampCornerRadius(w, h, r);
  const double d = 2.0 * r;
  // At radius 0 the lines below already meet at the corners.
  const bool arcs = r > 0;
  const auto arc = [&path, arcs, d](double left, double top, float start) {
    if (arcs) path.AddArc(kest::gfx::RectF{float(left), float(top), float(d), float(d)}, start, 90.0f);
  };
  const auto line = [&path](double x1, double y1, double x2, double y2) {
    path.AddLine(float(x1), float(y1), float(x2), float(y2));
  };
  // Each side runs between the ends of its two arcs.
  arc(x, y, 180.0f);
  line(x + r, y, x + w - r, y);
  arc(x + w - d, y, 270.0f);
  line(x + w, y + r, x + w, y + h - r);
  arc(x + w - d, y + h - d, 0.0f);
  line(x + w - r, y + h, x + r, y + h);
  arc(x, y + h - d, 90.0f);
  line(x, y + h - r, x, y + r);
  path.CloseFigure();
}

}  // namespace orvane
