/*
 * Gives drawing elements shared hit testing, handle resizing, turning and selection frames, mostly
 * built on the virtual GetBounds and on the angle. A pointer position is turned back about the
 * pivot and compared with the unturned box, while drawing turns the handle points forward. A
 * resize runs from HitTestHandle, which records the bounds in a HandleHit, to DragHandle, which
 * derives new bounds from that record and passes them to SetBounds. The base has empty bounds and
 * a SetBounds that does nothing, so resizing needs overrides of both.
 */
#include "designview/element/d_element.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "designview/element/d_paper.h"
#include "label/element/dot_math.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/pen.h"

namespace orvane {

namespace {

using kest::gfx::PointF;

constexpr kest::gfx::Argb kPrimarySelection = 0x8000ff00u;
constexpr kest::gfx::Argb kSecondarySelection = 0x80009bdeu;
constexpr float kSelectionPenWidth = 4.0f;
constexpr float kHandleRadius = 4.0f;
constexpr int kAllHandles[] = {0, 1, 2, 3, 4, 5, 6, 7};

PointF ToPointF(DPoint p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// Adds in double, so large edges cannot overflow int32 and half units survive: edges 0 and 5 give
// 2.5.
PointF CentreOf(const DRect& r) {
  return {static_cast<float>((double(r.left) + r.right) / 2), static_cast<float>((double(r.top) + r.bottom) / 2)};
}

}  // namespace

DElement::DElement(int kindIn, DPaper* paperIn) : kind(kindIn), paper(paperIn), id(paperIn->TakeId()) {}

void DElement::PrepareLayout(const DRect&) {}

void DElement::UpdateLayout(const DRect&) {}

void DElement::DrawHandle(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen, const kest::gfx::SolidBrush& brush,
                          float cx, float cy, float r) {
  const kest::gfx::RectF square{cx - r, cy - r, 2 * r, 2 * r};
  graphics.FillEllipse(brush, square);
  graphics.DrawEllipse(pen, square);
}

void DElement::DrawHandleAt(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen,
                            const kest::gfx::SolidBrush& brush, PointF at, float r) {
  DrawHandle(graphics, pen, brush, at.x, at.y, r);
}

bool DElement::HasDataSource() const { return false; }

bool DElement::GetDataSource(std::u16string&) const { return false; }

bool DElement::HasAnyDataSource() const { return HasDataSource(); }

bool DElement::GetSecondDataSource(std::u16string& out) const { return GetDataSource(out); }

std::u16string DElement::GetDefaultName() const { return u"未命名控件"; }

void DElement::Rotate90() {
  // The new y needs the old x, which the next statement overwrites. With cellWidth 5000, (1000,
  // 200) at 270 degrees becomes (4800, 1000) at 0.
  const int32_t oldX = x;
  x = AddDots(paper->cellWidth, -y);
  y = oldX;
  angle = (angle + 90) % 360;
}

void DElement::GetRotatedBounds(DRect& out) const {
  DRect b;
  GetBounds(b);
  if (angle == 0) {
    out = b;
    return;
  }
  const PointF origin = Pivot();
  // Quarter turns map the box onto a box, so two opposite corners span it; other angles need all four.
  const bool quarter = angle % 90 == 0;
  // The first two entries must stay opposite corners, as quarter turns read no further. Box (0, 0,
  // 100, 50) turned by 90 about (0, 0) gives (0, 0) and (-50, 100), so out is (-50, 0, 0, 100).
  const DPoint corners[] = {{b.left, b.top}, {b.right, b.bottom}, {b.right, b.top}, {b.left, b.bottom}};
  const int count = quarter ? 2 : 4;
  float left = 0, top = 0, right = 0, bottom = 0;
  for (int i = 0; i < count; ++i) {
    const PointF p = TurnAbout(ToPointF(corners[i]), origin, angle);
    // The first corner seeds the extremes; starting from the zeros would stretch the box to the
    // page origin.
    left = i == 0 ? p.x : std::min(left, p.x);
    top = i == 0 ? p.y : std::min(top, p.y);
    right = i == 0 ? p.x : std::max(right, p.x);
    bottom = i == 0 ? p.y : std::max(bottom, p.y);
  }
  out = DRect{RoundHalfAwayToInt(left), RoundHalfAwayToInt(top), RoundHalfAwayToInt(right),
              RoundHalfAwayToInt(bottom)};
}

void DElement::GetBounds(DRect& out) const { out = DRect{}; }

// An element that turns about its centre must not call this from GetBounds, or the two would
// recurse without end.
PointF DElement::Pivot() const {
  if (!TurnsAboutCentre()) return ToPointF(Origin());
  DRect b;
  GetBounds(b);
  return CentreOf(b);
}

PointF DElement::ZoomedPivot(float zoom) const {
  if (!TurnsAboutCentre()) return {static_cast<float>(Zoomed(x, zoom)), static_cast<float>(Zoomed(y, zoom))};
  DRect b;
  GetBounds(b);
  // Rounds the edges before taking the centre, to match the box DrawHandlePoints scales: edges 1
  // and 4 at zoom 0.5 become 1 and 2, centre 1.5 and not 1.25.
  return CentreOf(DRect{Zoomed(b.left, zoom), Zoomed(b.top, zoom), Zoomed(b.right, zoom), Zoomed(b.bottom, zoom)});
}

void DElement::SetBounds(const DRect&) {}

double DElement::HandleTolerance(float zoom) const {
  if (!IsUsableZoom(zoom) || paper->dpi <= 0) return -1;
  return 3.0 / zoom * 2540.0 / paper->dpi;
}

int DElement::FindHandle(DPoint p, const DRect& bounds, float zoom, const int* codes, int count) const {
  const double t = HandleTolerance(zoom);
  if (t < 0) return -1;
  const PointF q = TurnAbout(ToPointF(p), Pivot(), -angle);
  for (int i = 0; i < count; ++i) {
    const DPoint h = HandlePoint(bounds, codes[i]);
    // On a tiny box several handles can match; the earliest in codes wins, so the order of the
    // list matters.
    if (std::fabs(q.x - h.x) <= t && std::fabs(q.y - h.y) <= t) return codes[i];
  }
  return -1;
}

bool DElement::ReportHit(HandleHit& out, int code, int index, int secondIndex, const DRect& bounds, bool prepare) {
  out = HandleHit{code, index, secondIndex, this, bounds};
  if (prepare) PrepareLayout(bounds);
  return true;
}

bool DElement::HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) {
  DRect b;
  GetBounds(b);
  const int code = FindHandle(p, b, zoom, kAllHandles, static_cast<int>(std::size(kAllHandles)));
  // Code 0 is the top-left handle, so only a negative value means a miss, and out then keeps its
  // old content.
  return code >= 0 && ReportHit(out, code, 0, 0, b, prepare);
}

// A corner code sets two of the flags, a middle code one, and other codes return start as it is.
// The clamps stop an edge from crossing its opposite: left 100, right 200 and dx 150 give min(250,
// 199) = 199.
DRect MoveHandleEdges(const DRect& start, int code, int32_t dx, int32_t dy) {
  DRect r = start;
  const bool left = code == 0 || code == 6 || code == 7;
  const bool top = code == 0 || code == 1 || code == 2;
  const bool right = code == 2 || code == 3 || code == 4;
  const bool bottom = code == 4 || code == 5 || code == 6;
  if (left) r.left = std::min(AddDots(start.left, dx), AddDots(start.right, -1));
  if (top) r.top = std::min(AddDots(start.top, dy), AddDots(start.bottom, -1));
  if (right) r.right = std::max(AddDots(start.right, dx), AddDots(start.left, 1));
  if (bottom) r.bottom = std::max(AddDots(start.bottom, dy), AddDots(start.top, 1));
  return r;
}

// The right and bottom edges are derived from left and top. Start (100, 100, 300, 200) with code
// 0, w 50 and h 40 gives (250, 160, 300, 200).
DRect AnchoredBox(const DRect& start, int code, int32_t w, int32_t h) {
  const bool leftMoves = code == 0 || code == 6 || code == 1 || code == 7;
  const bool topMoves = code == 0 || code == 2 || code == 1 || code == 7;
  DRect r;
  r.left = leftMoves ? AddDots(start.right, -w) : start.left;
  r.right = AddDots(r.left, w);
  r.top = topMoves ? AddDots(start.bottom, -h) : start.top;
  r.bottom = AddDots(r.top, h);
  return r;
}

DRect DElement::CompensateRotation(const DRect& start, const DRect& moved) const {
  if (angle == 0) return moved;
  if (TurnsAboutCentre()) {
    // The new box will turn about its own centre, so that centre has to lie where the old turn put
    // it. At 90 degrees, start (0, 0, 100, 50) widened to right 120 has centre (60, 25), which
    // turns to (50, 35) and gives (-10, 10, 110, 60).
    const PointF centre = TurnAbout(CentreOf(moved), CentreOf(start), angle);
    const int32_t left = RoundHalfAwayToInt(centre.x - moved.Width() / 2.0);
    const int32_t top = RoundHalfAwayToInt(centre.y - moved.Height() / 2.0);
    return DRect{left, top, AddDots(left, moved.Width()), AddDots(top, moved.Height())};
  }
  // Here the top-left is the pivot, so its shift must be turned as well. At 90 degrees, start (0,
  // 0, 100, 50) with left moved to 10 has offset (10, 0), turned to (0, 10): the result is (0, 10,
  // 90, 60), and the bottom-right corner stays at (-50, 100) on screen.
  const DPoint offset = TurnAbout(DPoint{moved.left - start.left, moved.top - start.top}, DPoint{}, angle);
  const int32_t left = AddDots(start.left, offset.x);
  const int32_t top = AddDots(start.top, offset.y);
  return DRect{left, top, AddDots(left, moved.Width()), AddDots(top, moved.Height())};
}

void DElement::DragHandle(const HandleHit& hit, const DragMove& move, bool) {
  if (hit.code < 0 || hit.code > 7) return;
  // Uses the total movement with the bounds stored at the hit, so rounding does not build up over
  // a drag. The movement is first turned into the element's axes: at 90 degrees a drag of (0, 10)
  // becomes (10, 0).
  const DPoint d = TurnAbout(DPoint{move.totalX, move.totalY}, DPoint{}, -angle);
  SetBounds(CompensateRotation(hit.bounds, MoveHandleEdges(hit.bounds, hit.code, d.x, d.y)));
}

bool DElement::ContainsUnturned(const DRect& r, DPoint p) const {
  // Without this check the inclusive comparisons below would accept a point on a box of no width.
  if (r.IsEmpty()) return false;
  const PointF q = TurnAbout(ToPointF(p), Pivot(), -angle);
  return q.x >= r.left && q.x <= r.right && q.y >= r.top && q.y <= r.bottom;
}

bool DElement::HitTest(DPoint p) const {
  DRect b;
  GetBounds(b);
  return ContainsUnturned(b, p);
}

void DElement::MoveBy(int32_t dx, int32_t dy) {
  x = AddDots(x, dx);
  y = AddDots(y, dy);
}

void DElement::Draw(kest::gfx::Graphics&, bool, bool, bool, float, const kest::gfx::Bitmap*) {}

void DElement::DrawHandlePoints(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen,
                                const kest::gfx::SolidBrush& brush, float zoom, const int* codes, int count) {
  if (!IsUsableZoom(zoom)) return;
  DRect b;
  GetBounds(b);
  const DRect scaled{Zoomed(b.left, zoom), Zoomed(b.top, zoom), Zoomed(b.right, zoom), Zoomed(b.bottom, zoom)};
  const PointF origin = ZoomedPivot(zoom);
  // The points are turned here, so graphics must not already carry the element's rotation.
  for (int i = 0; i < count; ++i)
    DrawHandleAt(graphics, pen, brush, TurnAbout(ToPointF(HandlePoint(scaled, codes[i])), origin, angle),
                 kHandleRadius);
}

void DElement::DrawHandles(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen,
                           const kest::gfx::SolidBrush& brush, float zoom) {
  DrawHandlePoints(graphics, pen, brush, zoom, kAllHandles, static_cast<int>(std::size(kAllHandles)));
}

void DElement::DrawSelectionF(kest::gfx::Graphics& graphics, const kest::gfx::RectF& r, bool primary) {
  DrawSelectionFrame(graphics,
                     kest::gfx::Rect{TruncateToInt(r.x - 4.0), TruncateToInt(r.y - 4.0),
                                     TruncateToInt(r.width + 8.0), TruncateToInt(r.height + 8.0)},
                     primary);
}

void DElement::DrawSelection(kest::gfx::Graphics& graphics, const kest::gfx::Rect& r, bool primary) {
  // Growing by the pen width keeps the frame off the content: a box at x 10 gives a frame at 6,
  // whose line covers 6 to 10.
  DrawSelectionFrame(graphics, kest::gfx::Rect{r.x - 4, r.y - 4, r.width + 8, r.height + 8}, primary);
}

void DElement::DrawSelectionIfAsked(kest::gfx::Graphics& graphics, const kest::gfx::Rect& box, bool selected,
                                    bool hot) {
  // The selected flag also picks the colour, so an element both selected and hot gets the primary
  // frame.
  if (selected || hot) DrawSelection(graphics, box, selected);
}

void DElement::DrawSelectionIfAsked(kest::gfx::Graphics& graphics, const kest::gfx::RectF& box, bool selected,
                                    bool hot) {
  if (selected || hot) DrawSelectionF(graphics, box, selected);
}

void DElement::DrawSelectionFrame(kest::gfx::Graphics& graphics, const kest::gfx::Rect& frame, bool primary) {
  kest::gfx::Pen pen(primary ? kPrimarySelection : kSecondarySelection, kSelectionPenWidth);
  // The pen lies inside the frame (inset alignment): its centre line runs half a width in.
  const float half = kSelectionPenWidth / 2;
  graphics.DrawRectangle(pen, kest::gfx::RectF{frame.x + half, frame.y + half, frame.width - 2 * half,
                                               frame.height - 2 * half});
}

}  // namespace orvane
