/*
 * Gives the shared shape code a diamond outline, built in the zoomed pixel box, and a matching
 * inside test that works in document units.
 */
#include "designview/shape/d_diamond.h"

#include <cmath>

#include "designview/element/d_kinds.h"
#include "label/shape/polygon_vertices.h"
#include "platform/gfx/path.h"

namespace orvane {

DDiamond::DDiamond(DPaper* paper) : DShape(d_kind::kDiamond, paper, 1000) {}

std::u16string DDiamond::GetDefaultName() const { return u"菱形"; }

// The inside rule dx/(width/2) + dy/(height/2) < 1, multiplied out so nothing is divided. At 1000
// x 500, a point 250 right of and 125 below the centre gives 250000 on both sides and is not hit.
bool DDiamond::HitTest(DPoint p) const {
  if (width <= 0 || height <= 0) return false;
  const kest::gfx::PointF q = Unturned(p);
  const double dx = std::fabs(q.x - (x + width / 2.0)), dy = std::fabs(q.y - (y + height / 2.0));
  return dy * width + dx * height < double(width) * height / 2.0;
}

void DDiamond::BuildFigure(kest::gfx::Path& path, const kest::gfx::Rect& box, float) const {
  const auto v = DiamondVertices(box.x, box.y, box.width, box.height, HalfTruncated);
  AddClosedPolygon(path, v.data(), 4);
}

}  // namespace orvane
