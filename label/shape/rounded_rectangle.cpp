#include "label/shape/rounded_rectangle.h"

namespace orvane {

void AddRoundedRectangle(kest::gfx::Path& path, double x, double y, double w, double h, double r) {
  const double d = 2.0 * r;
  const bool arcs = r > 0;
  const auto arc = [&path, arcs, d](double left, double top, float start) {
    if (arcs) path.AddArc(kest::gfx::RectF{float(left), float(top), float(d), float(d)}, start, 90.0f);
  };
  const auto line = [&path](double x1, double y1, double x2, double y2) {
    path.AddLine(float(x1), float(y1), float(x2), float(y2));
  };
  arc(x, y, 180.0f);
  line(x + r, y, x + w - d, y);
  arc(x + w - d, y, 270.0f);
  line(x + w, y + d, x + w, y + h - d);
  arc(x + w - d, y + h - d, 0.0f);
  line(x + w - d, y + h, x + d, y + h);
  arc(x, y + h - d, 90.0f);
  line(x, y + h - d, x, y + d);
  path.CloseFigure();
}

}  // namespace orvane
