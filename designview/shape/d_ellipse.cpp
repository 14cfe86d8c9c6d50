/*
 * Supplies an ellipse outline for the shared drawing code and tests points against the same
 * ellipse in document units.
 */
#include "designview/shape/d_ellipse.h"

#include "designview/element/d_kinds.h"
#include "platform/gfx/path.h"

namespace orvane {

DEllipse::DEllipse(DPaper* paper) : DShape(d_kind::kEllipse, paper, 10) {}

std::u16string DEllipse::GetDefaultName() const { return u"椭圆"; }

bool DEllipse::HitTest(DPoint p) const {
  DRect b;
  GetBounds(b);
  // An empty box leaves here, before a zero radius could be a divisor.
  if (b.IsEmpty()) return false;
  const kest::gfx::PointF q = Unturned(p);
  const double rx = b.Width() / 2.0, ry = b.Height() / 2.0;
  const double dx = q.x - (b.left + rx), dy = q.y - (b.top + ry);
  // With radii 500 and 250, an offset of (300, 200) gives 0.36 + 0.64 = 1, so it misses.
  return dx * dx / (rx * rx) + dy * dy / (ry * ry) < 1.0;
}

void DEllipse::BuildFigure(kest::gfx::Path& path, const kest::gfx::Rect& box, float) const {
  path.AddEllipse(kest::gfx::RectF{float(box.x), float(box.y), float(box.width), float(box.height)});
}

}  // namespace orvane
