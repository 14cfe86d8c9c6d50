/*
 * Draws, hit-tests and resizes a triangle whose shape and proportions depend on triangleType.
 * Resizing goes through four edge handles: HitTestHandle reports the edge and the box at that
 * moment, and DragHandle computes a new box from them. Types 1 and 2 change one side at a time,
 * while the others derive the second side from the dragged one.
 */
#include "designview/shape/d_triangle.h"

#include <algorithm>
#include <iterator>

#include "designview/element/d_kinds.h"
#include "label/element/dot_math.h"
#include "label/shape/polygon_vertices.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr double kEquilateral = 0.86602540378444;  // height / width
constexpr int kEdgeHandles[] = {handle_code::kTop, handle_code::kRight, handle_code::kBottom, handle_code::kLeft};

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
// to b the point lies. 64-bit arguments keep the differences and products from being worked out in
// 32 bits.
int64_t Cross(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

DTriangle::DTriangle(DPaper* paper) : DShape(d_kind::kTriangle, paper, 1000) {}

std::u16string DTriangle::GetDefaultName() const { return u"三角形"; }

bool DTriangle::HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) {
  DRect b;
  GetBounds(b);
  const int code = FindHandle(p, b, zoom, kEdgeHandles, static_cast<int>(std::size(kEdgeHandles)));
  return code >= 0 && ReportHit(out, code, 0, 0, b, prepare);
}

void DTriangle::DragHandle(const HandleHit& hit, const DragMove& move, bool) {
  // The drag arrives in page axes and is turned back, so that d.x and d.y run along the box's own
  // sides.
  const DPoint d = TurnAbout(DPoint{move.totalX, move.totalY}, DPoint{}, -angle);
  const DRect s = hit.bounds;
  DRect r = s;
  const bool square = triangleType == 3;
  // In these types the other side keeps the size it had at the hit.
  const bool free = triangleType == 1 || triangleType == 2;
  // The side that follows the dragged one: equal to it, or by the equilateral proportion.
  const auto height = [&](int32_t w) { return square ? w : RoundHalfAwayToInt(w * kEquilateral); };
  const auto width = [&](int32_t h) { return square ? h : RoundHalfAwayToInt(h / kEquilateral); };
  switch (hit.code) {
    case handle_code::kTop:
      // Stops one unit short of the opposite edge, so the height stays at least 1. The derived
      // width then grows or shrinks from the right edge, leaving the bottom-right corner in place
      // before the rotation is compensated.
      r.top = std::min(AddDots(s.top, d.y), AddDots(s.bottom, -1));
      if (!free) r.left = AddDots(s.right, -width(r.Height()));
      break;
    case handle_code::kRight:
      // Right and bottom drags keep the top-left corner instead, and the derived side is measured
      // from there.
      r.right = std::max(AddDots(s.right, d.x), AddDots(s.left, 1));
      if (!free) r.bottom = AddDots(s.top, height(r.Width()));
      break;
    case handle_code::kBottom:
      r.bottom = std::max(AddDots(s.bottom, d.y), AddDots(s.top, 1));
      if (!free) r.right = AddDots(s.left, width(r.Height()));
      break;
    case handle_code::kLeft:
      r.left = std::min(AddDots(s.left, d.x), AddDots(s.right, -1));
      if (!free) r.top = AddDots(s.bottom, -height(r.Width()));
      break;
    default: return;
  }
  SetBounds(CompensateRotation(s, r));
}

bool DTriangle::HitTest(DPoint p) const {
  if (width <= 0 || height <= 0) return false;
  const DPoint q = TurnAbout(p, Origin(), -angle);
  const int64_t bottom = int64_t{y} + height;
  // The corners run apex, bottom right, bottom left. For a 1000 x 1000 box at (0, 0) with a
  // centred apex, the point (500, 500) gives 250000, 500000 and 250000: all positive, so it is
  // inside.
  const int64_t ax = IsRight() ? x : x + width / 2, ay = y;
  const int64_t bx = int64_t{x} + width, by = bottom;
  const int64_t cx = x, cy = bottom;
  const int64_t c1 = Cross(ax, ay, bx, by, q.x, q.y);
  const int64_t c2 = Cross(bx, by, cx, cy, q.x, q.y);
  const int64_t c3 = Cross(cx, cy, ax, ay, q.x, q.y);
  return (c1 > 0 && c2 > 0 && c3 > 0) || (c1 <= 0 && c2 <= 0 && c3 <= 0);
}

void DTriangle::DrawHandles(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen,
                            const kest::gfx::SolidBrush& brush, float zoom) {
  DrawHandlePoints(graphics, pen, brush, zoom, kEdgeHandles, static_cast<int>(std::size(kEdgeHandles)));
}

void DTriangle::BuildFigure(kest::gfx::Path& path, const kest::gfx::Rect& box, float) const {
  // IsRight also places the apex in HitTest, so the drawn and the tested triangle change form
  // together.
  const auto v = TriangleVertices(box.x, box.y, box.width, box.height, IsRight(), HalfTruncated);
  AddClosedPolygon(path, v.data(), 3);
}

}  // namespace orvane
