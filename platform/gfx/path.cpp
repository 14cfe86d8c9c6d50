/*
 * Stores an outline as two parallel arrays, points and type bytes, and builds lines, arcs and
 * closed shapes by appending to both. A flag records whether the next connected point must start a
 * new figure. Glyph records refer to ranges of those points, so appending, cutting and
 * transforming adjust them too, while editing a single point drops them. Walking the arrays turns
 * them into move, line, curve and close calls, from which the bounds are also computed.
 */
#include "platform/gfx/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kest::gfx {
namespace {

using namespace point_type;

constexpr double kPi = std::numbers::pi;

// Parameter angle of the ellipse point that lies at the true angle `angle` (radians).
double ParametricAngle(double angle, double rx, double ry) {
  // A flat ellipse would divide by zero below, so its angle is kept.
  if (rx == 0 || ry == 0) return angle;
  const double t = std::atan2(std::sin(angle) / ry, std::cos(angle) / rx);
  // atan2 loses whole turns; this puts them back so that a sweep keeps its direction and length.
  // On a circle 270 degrees comes out as -90, and one turn is added.
  return t + 2 * kPi * std::round((angle - t) / (2 * kPi));
}

// Collects the tight bounds of a walked path: curves count with their extrema, not their control
// points. It keeps the last point because a cubic call does not carry its own start.
class BoundsSink final : public PathSink {
 public:
  void MoveTo(PointF p) override {
    Add(p);
    current_ = p;
  }
  void LineTo(PointF p) override {
    Add(p);
    current_ = p;
  }
  void CubicTo(PointF c1, PointF c2, PointF end) override {
    Add(end);
    // The curve lies in the hull of its points, and its extrema, rounded to float, stay within their
    // range: with all four inside the bounds so far it adds nothing.
    if (!(Inside(current_) && Inside(c1) && Inside(c2) && Inside(end))) {
      AddExtrema(current_.x, c1.x, c2.x, end.x, current_, c1, c2, end);
      AddExtrema(current_.y, c1.y, c2.y, end.y, current_, c1, c2, end);
    }
    current_ = end;
  }
  void CloseFigure() override {}

  RectF Bounds() const {
    if (!any_) return {};
    return {float(minX_), float(minY_), float(maxX_ - minX_), float(maxY_ - minY_)};
  }

 private:
  void Add(double x, double y) {
    // Points with an infinity or NaN are left out so that they cannot spoil the bounds.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!any_) {
      minX_ = maxX_ = x;
      minY_ = maxY_ = y;
      any_ = true;
      return;
    }
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
  }
  void Add(PointF p) { Add(p.x, p.y); }
  bool Inside(PointF p) const { return any_ && p.x >= minX_ && p.x <= maxX_ && p.y >= minY_ && p.y <= maxY_; }

  static PointF Eval(double t, PointF p0, PointF p1, PointF p2, PointF p3) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {float(a * p0.x + b * p1.x + c * p2.x + d * p3.x), float(a * p0.y + b * p1.y + c * p2.y + d * p3.y)};
  }

  // Roots in (0,1) of the derivative of one coordinate of the cubic.
  void AddExtrema(double v0, double v1, double v2, double v3, PointF p0, PointF p1, PointF p2, PointF p3) {
    // Coefficients of a*t^2 + b*t + c, a third of the derivative. For the values 0, 1, 1, 0 they
    // are 0, -2 and 1, so t = 0.5 and the extremum is 0.75.
    const double a = -v0 + 3 * v1 - 3 * v2 + v3;
    const double b = 2 * (v0 - 2 * v1 + v2);
    const double c = v1 - v0;
    auto consider = [&](double t) {
      if (t > 0 && t < 1) Add(Eval(t, p0, p1, p2, p3));
    };
    // With almost no square term the equation is linear, and the quadratic formula would divide by
    // about zero.
    if (std::abs(a) < 1e-12) {
      if (std::abs(b) > 1e-12) consider(-c / b);
      return;
    }
    const double disc = b * b - 4 * a * c;
    // No real root means that this coordinate has no turning point.
    if (disc < 0) return;
    const double root = std::sqrt(disc);
    consider((-b + root) / (2 * a));
    consider((-b - root) / (2 * a));
  }

  // The limits mean nothing until any_ is set by the first finite point.
  bool any_ = false;
  double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  PointF current_;
};

// Integer bounds stay within half the int range so that right - left cannot overflow.
int ClampToInt(double v) {
  constexpr double kLimit = 1e9;
  return int(std::clamp(v, -kLimit, kLimit));
}

// A value within 1/1024 of a whole number counts as that number, so float noise does not add a
// pixel: 9.9995 gives 10, not 9.
int SnapFloor(float v) {
  const double r = std::round(double(v));
  return ClampToInt(std::abs(v - r) <= 1.0 / 1024 ? r : std::floor(v));
}

// The same tolerance upwards: 10.0005 gives 10, while 10.01 gives 11.
int SnapCeil(float v) {
  const double r = std::round(double(v));
  return ClampToInt(std::abs(v - r) <= 1.0 / 1024 ? r : std::ceil(v));
}

}  // namespace

Path::Path(std::span<const PointF> points, std::span<const std::uint8_t> types, FillMode mode)
    : fillMode_(mode) {
  // Surplus points or types are cut off, since the two arrays must stay equally long.
  const std::size_t n = std::min(points.size(), types.size());
  points_.assign(points.begin(), points.begin() + std::ptrdiff_t(n));
  types_.assign(types.begin(), types.begin() + std::ptrdiff_t(n));
  newFigure_ = n == 0 || (types_.back() & kClose) != 0;
}

PointF Path::GetPoint(int index) const {
  return index >= 0 && index < PointCount() ? points_[std::size_t(index)] : PointF{};
}

std::uint8_t Path::GetType(int index) const {
  return index >= 0 && index < PointCount() ? types_[std::size_t(index)] : 0;
}

bool Path::SetPoint(int index, PointF p) {
  if (index < 0 || index >= PointCount()) return false;
  // A moved point no longer matches the glyph it came from, so the glyph records go. A bad index
  // returns before this and changes nothing.
  DropGlyphs();
  points_[std::size_t(index)] = p;
  return true;
}

bool Path::SetType(int index, std::uint8_t type) {
  if (index < 0 || index >= PointCount()) return false;
  DropGlyphs();
  types_[std::size_t(index)] = type;
  return true;
}

void Path::AppendFigureStart(PointF p) {
  points_.push_back(p);
  types_.push_back(kStart);
  newFigure_ = false;
}

// At the start of a figure the requested type is replaced by a start, whatever the caller passed.
void Path::AppendConnected(PointF p, std::uint8_t type) {
  if (newFigure_) {
    AppendFigureStart(p);
    return;
  }
  points_.push_back(p);
  types_.push_back(type);
}

void Path::AddLine(PointF a, PointF b) {
  // In an open figure this joins the previous point to a with a line. Afterwards a figure is
  // certainly open, so b can be appended directly.
  AppendConnected(a, kLine);
  points_.push_back(b);
  types_.push_back(kLine);
}

void Path::AddLines(std::span<const PointF> points) {
  for (const PointF& p : points) AppendConnected(p, kLine);
}

// Adds p1 even if the path already ends there, then three curve points, the grouping the walk
// expects.
void Path::AddBezier(PointF p1, PointF c1, PointF c2, PointF p2) {
  AppendConnected(p1, kLine);
  for (PointF p : {c1, c2, p2}) {
    points_.push_back(p);
    types_.push_back(kBezier);
  }
}

// Angles are in degrees as seen from the centre, not ellipse parameters. The arc becomes cubic
// pieces of at most a quarter turn, joined to an open figure by a line. A full turn gives 4 pieces
// and 13 points.
void Path::AddArc(const RectF& rect, float startAngle, float sweepAngle) {
  const double rx = rect.width / 2.0, ry = rect.height / 2.0;
  const double cx = rect.x + rx, cy = rect.y + ry;
  const double sweep = std::clamp(double(sweepAngle), -360.0, 360.0);
  const double a0 = double(startAngle) * kPi / 180.0;
  const double a1 = (double(startAngle) + sweep) * kPi / 180.0;
  double t0 = ParametricAngle(a0, rx, ry);
  // A full turn is set directly, so its length does not depend on the rounding of two angle
  // conversions.
  double t1 = std::abs(sweep) >= 360.0 ? t0 + (sweep > 0 ? 2 * kPi : -2 * kPi) : ParametricAngle(a1, rx, ry);
  const double total = t1 - t0;
  // The small subtraction keeps rounding noise from turning 4 pieces into 5; a zero sweep still
  // gets one piece.
  const int segments = std::max(1, int(std::ceil(std::abs(total) / (kPi / 2) - 1e-9)));
  const double step = total / segments;
  // Control point distance as a share of the radius, about 0.5523 for a quarter turn. It is
  // negative for a negative sweep, which turns the tangents round.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  auto at = [&](double t) { return PointF{float(cx + rx * std::cos(t)), float(cy + ry * std::sin(t))}; };
  auto tangent = [&](double t) { return PointF{float(-rx * std::sin(t) * k), float(ry * std::cos(t) * k)}; };
  AppendConnected(at(t0), kLine);
  double t = t0;
  for (int i = 0; i < segments; ++i) {
    // The last piece ends exactly at t1, so the added steps leave no drift.
    const double tn = i + 1 == segments ? t1 : t + step;
    const PointF p0 = at(t), p3 = at(tn), d0 = tangent(t), d3 = tangent(tn);
    for (PointF p : {PointF{p0.x + d0.x, p0.y + d0.y}, PointF{p3.x - d3.x, p3.y - d3.y}, p3}) {
      points_.push_back(p);
      types_.push_back(kBezier);
    }
    t = tn;
  }
}

void Path::AddRectangle(const RectF& r) {
  const PointF corners[] = {{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}};
  AddPolygon(corners);
}

void Path::AddRectangle(const Rect& r) {
  AddRectangle(RectF{float(r.x), float(r.y), float(r.width), float(r.height)});
}

void Path::AddPolygon(std::span<const PointF> points) {
  if (points.size() < 2) return;
  // Starts a separate figure without closing the one before it.
  newFigure_ = true;
  AddLines(points);
  CloseFigure();
}

void Path::AddEllipse(const RectF& rect) {
  newFigure_ = true;
  AddArc(rect, 0, 360);
  CloseFigure();
}

// Needs at least one point, as the first one is retyped. Making it a start keeps the added figures
// from joining an open one; its other flag bits stay.
void Path::AppendFigures(std::span<const PointF> points, std::span<const std::uint8_t> types, bool newFigureAfter) {
  const std::size_t first = points_.size();
  points_.insert(points_.end(), points.begin(), points.end());
  types_.insert(types_.end(), types.begin(), types.end());
  types_[first] = std::uint8_t((types_[first] & ~kTypeMask) | kStart);
  newFigure_ = newFigureAfter;
}

void Path::AppendGlyphs(std::span<const PathGlyph> glyphs, std::size_t firstPoint,
                        std::span<const std::shared_ptr<const void>> owners) {
  if (glyphs.empty()) return;
  for (PathGlyph g : glyphs) {
    // Glyph positions count from the start of the appended points, so they move by the number of
    // points already there.
    g.first += std::int32_t(firstPoint);
    glyphs_.push_back(g);
  }
  // The owners are shared pointers kept beside the records, so that what they own lives as long as
  // this path needs it.
  glyphOwners_.insert(glyphOwners_.end(), owners.begin(), owners.end());
}

void Path::AddPath(const Path& other) {
  if (other.IsEmpty()) return;
  if (&other == this) {  // appending would read the vectors it grows
    const Path copy(other);
    AddPath(copy);
    return;
  }
  // Taken before the append, when the size is still the index of the first new point.
  const std::size_t first = points_.size();
  AppendFigures(other.points_, other.types_, other.newFigure_);
  AppendGlyphs(other.glyphs_, first, other.glyphOwners_);
}

Path Path::Part(std::size_t first, std::size_t count) const {
  first = std::min(first, points_.size());
  count = std::min(count, points_.size() - first);
  Path part(Points().subspan(first, count), Types().subspan(first, count), fillMode_);
  for (PathGlyph g : glyphs_) {
    // A glyph cut by the range is left out. With first = 5 and count = 30, a glyph at 10 with 20
    // points is kept and now starts at 5.
    if (std::size_t(g.first) < first || std::size_t(g.first) + std::size_t(g.count) > first + count) continue;
    g.first -= std::int32_t(first);
    part.glyphs_.push_back(g);
  }
  if (!part.glyphs_.empty()) part.glyphOwners_ = glyphOwners_;
  return part;
}

// Closing is a flag on the last point, so no point is added and closing twice does no harm.
void Path::CloseFigure() {
  if (!types_.empty()) types_.back() |= kClose;
  newFigure_ = true;
}

void Path::SetMarker() {
  if (!types_.empty()) types_.back() |= kMarker;
}

void Path::Reset() {
  points_.clear();
  types_.clear();
  DropGlyphs();
  newFigure_ = true;
}

void Path::Transform(const Matrix* matrix) {
  if (matrix == nullptr) return;
  matrix->TransformPoints(points_);
  const double m11 = matrix->M11(), m12 = matrix->M12(), m21 = matrix->M21(), m22 = matrix->M22();
  for (PathGlyph& g : glyphs_) {
    // Copied out first, because each new element needs several old ones. The result is the glyph's
    // place followed by the matrix, matching what happened to the points.
    const auto [p11, p12, p21, p22, pdx, pdy] = g.place;
    g.place = {p11 * m11 + p12 * m21, p11 * m12 + p12 * m22, p21 * m11 + p22 * m21,
               p21 * m12 + p22 * m22, pdx * m11 + pdy * m21 + matrix->Dx(), pdx * m12 + pdy * m22 + matrix->Dy()};
  }
}

void Path::Translate(float dx, float dy) {
  for (PointF& p : points_) p = {p.x + dx, p.y + dy};
  for (PathGlyph& g : glyphs_) {
    g.place[4] += dx;
    g.place[5] += dy;
  }
}

void Path::Scale(float sx, float sy) {
  for (PointF& p : points_) p = {p.x * sx, p.y * sy};
  for (PathGlyph& g : glyphs_) {
    // Elements 0, 2 and 4 contribute to x, and 1, 3 and 5 to y, so each group takes its own
    // factor.
    for (int i : {0, 2, 4}) g.place[std::size_t(i)] *= sx;
    for (int i : {1, 3, 5}) g.place[std::size_t(i)] *= sy;
  }
}

namespace {

// Path::Walk for a sink of any type, so that a sink of a final type is called directly.
template <typename Sink>
void WalkFigures(std::span<const PointF> points, std::span<const std::uint8_t> types, Sink& sink) {
  const std::size_t n = points.size();
  bool figureOpen = false;
  for (std::size_t i = 0; i < n;) {
    const std::uint8_t type = types[i] & kTypeMask;
    std::size_t last = i;
    // The first point after a close opens a figure even if its type says line or curve, so a sink
    // gets a move first.
    if (!figureOpen || type == kStart) {
      sink.MoveTo(points[i]);
      // A curve needs three curve points in a row with no close on the first two; otherwise the
      // point is drawn as a line.
      figureOpen = true;
    } else if (type == kBezier && i + 2 < n && (types[i + 1] & kTypeMask) == kBezier &&
               (types[i + 2] & kTypeMask) == kBezier && (types[i] & kClose) == 0 && (types[i + 1] & kClose) == 0) {
      sink.CubicTo(points[i], points[i + 1], points[i + 2]);
      last = i + 2;
    } else {
      sink.LineTo(points[i]);
    }
    // For a curve the flag is read from its end point.
    if (types[last] & kClose) {
      sink.CloseFigure();
      figureOpen = false;
    }
    i = last + 1;
  }
}

}  // namespace

void Path::Walk(PathSink& sink) const { WalkFigures(points_, types_, sink); }

RectF Path::GetBounds() const {
  BoundsSink sink;
  WalkFigures(points_, types_, sink);
  return sink.Bounds();
}

Rect Path::GetIntBounds() const {
  if (IsEmpty()) return {};
  const RectF b = GetBounds();
  // Edges are rounded outwards and the size is taken from the rounded edges: 0.5 to 10.0005 gives
  // left 0, right 10 and width 10.
  const int left = SnapFloor(b.x), top = SnapFloor(b.y);
  const int right = SnapCeil(b.Right()), bottom = SnapCeil(b.Bottom());
  return {left, top, right - left, bottom - top};
}

}  // namespace kest::gfx
