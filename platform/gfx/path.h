#pragma once
// A figure list of points with GDI+ point-type bytes, the form label code stores, warps and writes as SVG.
// Converted to a Qt path only inside the drawing code.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/status.h"

namespace kest::gfx {

class FontFamily;
class GlyphText;
class StringFormat;
struct GlyphOutline;

// A glyph of laid-out text among a path's points: points [first, first + count) are the glyph's
// outline (in its face's units) mapped by place = {m11, m12, m21, m22, dx, dy} as Matrix maps points.
// Fills draw text from the coverage of its glyphs; the points stay what every other use reads.
struct PathGlyph {
  const GlyphOutline* outline;  // kept alive by the path
  std::int32_t first;
  std::int32_t count;
  std::array<double, 6> place;
};

enum class FillMode : int { Alternate = 0, Winding = 1 };

// Point-type bytes: the low three bits say start, line or cubic Bezier; the flags sit above.
namespace point_type {
inline constexpr std::uint8_t kStart = 0x00;
inline constexpr std::uint8_t kLine = 0x01;
inline constexpr std::uint8_t kBezier = 0x03;
inline constexpr std::uint8_t kTypeMask = 0x07;
inline constexpr std::uint8_t kDashMode = 0x10;
inline constexpr std::uint8_t kMarker = 0x20;
inline constexpr std::uint8_t kClose = 0x80;
}  // namespace point_type

// Receives a path's figures segment by segment (see Path::Walk).
class PathSink {
 public:
  virtual ~PathSink() = default;
  virtual void MoveTo(PointF p) = 0;
  virtual void LineTo(PointF p) = 0;
  virtual void CubicTo(PointF c1, PointF c2, PointF end) = 0;
  virtual void CloseFigure() = 0;
};

class Path {
 public:
  explicit Path(FillMode mode = FillMode::Alternate) : fillMode_(mode) {}
  // From stored points and types (same count; the shorter list decides). Nothing is validated here:
  // Walk tolerates any type bytes (see there).
  Path(std::span<const PointF> points, std::span<const std::uint8_t> types,
       FillMode mode = FillMode::Alternate);

  FillMode GetFillMode() const { return fillMode_; }
  void SetFillMode(FillMode mode) { fillMode_ = mode; }

  int PointCount() const { return int(points_.size()); }
  bool IsEmpty() const { return points_.empty(); }
  std::span<const PointF> Points() const { return points_; }
  std::span<const std::uint8_t> Types() const { return types_; }
  // Every point may be moved (text is warped this way); types stay. The points are no longer glyphs.
  std::span<PointF> MutablePoints() {
    DropGlyphs();
    return points_;
  }
  // The glyphs among the points, in point order; none once single points were changed.
  std::span<const PathGlyph> Glyphs() const { return glyphs_; }
  // Out-of-range indexes read as {0,0} / 0 and writes to them return false.
  PointF GetPoint(int index) const;
  std::uint8_t GetType(int index) const;
  bool SetPoint(int index, PointF p);
  bool SetType(int index, std::uint8_t type);

  // Connected additions continue the current figure (their first point joins it with a line)
  // unless the figure was closed or StartFigure was called.
  void AddLine(PointF a, PointF b);
  void AddLine(float x1, float y1, float x2, float y2) { AddLine({x1, y1}, {x2, y2}); }
  void AddLines(std::span<const PointF> points);
  void AddBezier(PointF p1, PointF c1, PointF c2, PointF p2);
  // Arc of the ellipse inscribed in rect, from startAngle sweeping sweepAngle degrees, both measured
  // clockwise (y down) from the positive x axis as true angles on the ellipse. |sweep| is capped at 360.
  void AddArc(const RectF& rect, float startAngle, float sweepAngle);

  // Closed figures of their own.
  void AddRectangle(const RectF& rect);
  void AddRectangle(const Rect& rect);
  void AddPolygon(std::span<const PointF> points);  // fewer than 2 points: nothing
  void AddEllipse(const RectF& rect);  // four Beziers clockwise from the rightmost point
  // Appends other's figures unconnected.
  void AddPath(const Path& other);
  // Points first .. first + count - 1 (whole figures) as a path of its own with the same fill mode and
  // the glyphs that lie wholly among them.
  Path Part(std::size_t first, std::size_t count) const;
  // Appends the glyph outlines of text as closed figures: family and style bits (font_family.h),
  // emSize the em height in world units, laid out in layout with format (rules in string_format.h;
  // a 0 x 0 rectangle is unbounded from its corner). The fill mode is not changed; fill glyphs with
  // the winding mode. FontFamilyNotFound (nothing added) for a family that does not exist,
  // InvalidParameter for an em size that is not positive.
  Status AddString(std::u16string_view text, const FontFamily& family, int style, float emSize,
                   const RectF& layout, const StringFormat& format);
  // The same; addedBounds receives the bounds (as GetBounds gives them) of the figures added alone,
  // {0,0,0,0} when none are, kept with the laid-out text so that no figure is walked again.
  Status AddString(std::u16string_view text, const FontFamily& family, int style, float emSize,
                   const RectF& layout, const StringFormat& format, RectF& addedBounds);

  void StartFigure() { newFigure_ = true; }
  void CloseFigure();  // sets the close flag on the last point
  void SetMarker();    // sets the marker flag on the last point
  void Reset();        // empties; keeps the fill mode

  void Transform(const Matrix* matrix);  // null does nothing
  void Transform(const Matrix& matrix) { Transform(&matrix); }
  void Translate(float dx, float dy);
  void Scale(float sx, float sy);

  // Tight bounds of the outline (Bezier extrema, not control points); {0,0,0,0} when empty.
  // Points that are not finite numbers are left out.
  RectF GetBounds() const;
  // Integer bounds: left and top are floored, right and bottom ceiled, after values within 1/1024 of
  // an integer are taken as that integer; width = right - left, height = bottom - top. Edges are
  // clamped to +-1e9.
  Rect GetIntBounds() const;

  // Figures segment by segment. A figure starts at a start point or after a closed point; a Bezier run
  // shorter than three points continues as lines; type values other than 0, 1 and 3 count as lines.
  void Walk(PathSink& sink) const;

 private:
  friend class GlyphText;  // appends the figures of its glyphs with them

  void AppendConnected(PointF p, std::uint8_t type);
  void AppendFigureStart(PointF p);
  // Appends points and types (same count, not empty) unconnected; newFigureAfter: the next connected
  // addition starts a figure.
  void AppendFigures(std::span<const PointF> points, std::span<const std::uint8_t> types, bool newFigureAfter);
  // Appends glyphs whose first points count from firstPoint, kept alive by owners.
  void AppendGlyphs(std::span<const PathGlyph> glyphs, std::size_t firstPoint,
                    std::span<const std::shared_ptr<const void>> owners);
  void DropGlyphs() {
    glyphs_.clear();
    glyphOwners_.clear();
  }

  std::vector<PointF> points_;
  std::vector<std::uint8_t> types_;
  FillMode fillMode_ = FillMode::Alternate;
  bool newFigure_ = true;
  std::vector<PathGlyph> glyphs_;
  std::vector<std::shared_ptr<const void>> glyphOwners_;
};

}  // namespace kest::gfx
