/*
 * Keeps a line as two absolute points, the origin and x2, y2, and changes both together when the
 * line is moved or the page is turned. HitTestHandle has to succeed before DragHandle, which works
 * from the two points saved at that hit. Draw and HitTestHandle also record the zoom, which
 * HitTest uses to turn its pixel tolerance into document units.
 */
#include "designview/shape/d_line.h"

#include <algorithm>
#include <cmath>

#include "designview/element/d_kinds.h"
#include "designview/element/d_paper.h"
#include "designview/shape/outline_pen.h"
#include "label/element/dot_math.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/pen.h"

namespace orvane {

namespace {

constexpr kest::gfx::Argb kSelectedHighlight = 0x8000ff00u;
constexpr kest::gfx::Argb kHotHighlight = 0x80009bdeu;

}  // namespace

DLine::DLine(DPaper* paper) : DElement(d_kind::kLine, paper) {}

std::u16string DLine::GetDefaultName() const { return u"直线"; }

// Each point (x, y) becomes (cellWidth - y, x): with a cell width of 5000, (1000, 200) goes to
// (4800, 1000). The old x values are saved first because they are overwritten before y and y2 need
// them.
void DLine::Rotate90() {
  const int32_t oldX = x, oldX2 = x2;
  x = AddDots(paper->cellWidth, -y);
  y = oldX;
  x2 = AddDots(paper->cellWidth, -y2);
  y2 = oldX2;
}

void DLine::GetBounds(DRect& out) const {
  out = DRect{std::min(x, x2), std::min(y, y2), std::max(x, x2), std::max(y, y2)};
}

void DLine::SetBounds(const DRect& b) {
  x = b.left;
  y = b.top;
  x2 = b.right;
  y2 = b.bottom;
}

bool DLine::HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) {
  const double t = HandleTolerance(zoom);
  // A negative tolerance means no handle can be hit, and the recorded zoom stays as it was.
  if (t < 0) return false;
  hitZoom_ = zoom;
  const DPoint ends[2] = {Origin(), TurnAbout(DPoint{x2, y2}, Origin(), angle)};
  for (int i = 0; i < 2; ++i) {
    // The start point is tested first, so it wins when both ends lie within the tolerance.
    if (std::fabs(double(p.x) - ends[i].x) <= t && std::fabs(double(p.y) - ends[i].y) <= t) {
      grabbed_[0] = {x, y};
      grabbed_[1] = {x2, y2};
      DRect b;
      GetBounds(b);
      return ReportHit(out, handle_code::kEndPoint, i, 0, b, prepare);
    }
  }
  return false;
}

// The move is the total since the hit, so it is added to the saved point and not to the current
// one; repeated calls during one drag do not add up.
void DLine::DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) {
  if (hit.code != handle_code::kEndPoint || hit.index < 0 || hit.index > 1) return;
  const DPoint other = grabbed_[1 - hit.index];
  DPoint moved{AddDots(grabbed_[hit.index].x, move.totalX), AddDots(grabbed_[hit.index].y, move.totalY)};
  if (constrain) {
    // Differences are taken in 64 bits so that distant points cannot overflow. With the other end
    // at (0, 0), a point dragged to (800, 300) becomes (800, 0); equal distances give a vertical
    // line.
    if (std::abs(int64_t{moved.x} - other.x) > std::abs(int64_t{moved.y} - other.y))
      moved.y = other.y;
    else
      moved.x = other.x;
  }
  if (hit.index == 0) {
    x = moved.x;
    y = moved.y;
  } else {
    x2 = moved.x;
    y2 = moved.y;
  }
}

bool DLine::HitTest(DPoint p) const {
  const double dx = double(x2) - x, dy = double(y2) - y;
  const double length2 = dx * dx + dy * dy;
  if (length2 <= 0) return false;
  const double px = double(p.x) - x, py = double(p.y) - y;
  // Position of the point's projection on the line, 0 at the start and 1 at the end. For a line
  // from (0, 0) to (1000, 0), the point (500, 2) gives 0.5 here and a distance of 2 below.
  const double along = (px * dx + py * dy) / length2;
  if (along <= 0 || along >= 1) return false;
  const double distance = std::fabs(px * dy - py * dx) / std::sqrt(length2);
  // Dividing by the zoom keeps the reach constant on screen: 6 units at zoom 0.5, 1.5 units at
  // zoom 2.
  return distance <= 3.0 / hitZoom_;
}

void DLine::MoveBy(int32_t dx, int32_t dy) {
  DElement::MoveBy(dx, dy);
  // The end point is absolute, so it needs the same shift or the line would change its length and
  // direction.
  x2 = AddDots(x2, dx);
  y2 = AddDots(y2, dy);
}

void DLine::Draw(kest::gfx::Graphics& graphics, bool, bool selected, bool hot, float zoom,
                 const kest::gfx::Bitmap*) {
  if (!IsUsableZoom(zoom)) return;
  hitZoom_ = zoom;
  const kest::gfx::PointF from{float(Zoomed(x, zoom)), float(Zoomed(y, zoom))};
  const kest::gfx::PointF to{float(Zoomed(x2, zoom)), float(Zoomed(y2, zoom))};
  kest::gfx::Pen pen = MakeOutlinePen(strokeWidth, strokeColor, dashStyle, zoom);
  if (selected || hot) {
    // Drawn before the line itself so that it shows as a border of 4 pixels on each side. Selected
    // takes precedence over hot.
    kest::gfx::Pen highlight(selected ? kSelectedHighlight : kHotHighlight, pen.Width() + 8);
    graphics.DrawLine(highlight, from, to);
  }
  graphics.DrawLine(pen, from, to);
}

void DLine::DrawHandles(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen, const kest::gfx::SolidBrush& brush,
                        float zoom) {
  if (!IsUsableZoom(zoom)) return;
  DrawHandle(graphics, pen, brush, float(Zoomed(x, zoom)), float(Zoomed(y, zoom)), 4);
  DrawHandle(graphics, pen, brush, float(Zoomed(x2, zoom)), float(Zoomed(y2, zoom)), 4);
}

}  // namespace orvane
