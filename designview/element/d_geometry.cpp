/*
 * Works out box edges, zoomed lengths, turned points and handle positions. Intermediate sums are
 * double or 64-bit so that int32 inputs cannot overflow them, and integer results that may leave
 * the range are clamped by Saturate. Both TurnAbout forms share TurnOf for their sine and cosine,
 * but only the DPoint form rounds to whole units.
 */
#include "designview/element/d_geometry.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "label/element/units.h"

namespace orvane {

namespace {

// The range tests must come before the cast, because casting a NaN or out-of-range double to
// int32_t is undefined.
int32_t Saturate(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

struct Turn {
  double cos;
  double sin;
};

Turn TurnOf(int32_t degrees) {
  // Maps negative angles into 0 to 359, so -90 takes the 270 case; std::cos of a quarter turn
  // would leave a tiny non-zero rest.
  switch (((degrees % 360) + 360) % 360) {
    case 0: return {1, 0};
    case 90: return {0, 1};
    case 180: return {-1, 0};
    case 270: return {0, -1};
    default: break;
  }
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace

DRect BoxBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  return DRect{x, y, Saturate(double(x) + width), Saturate(double(y) + height)};
}

int32_t RoundHalfAwayToInt(double v) { return Saturate(RoundHalfAway(v)); }

int32_t TruncateToInt(double v) { return Saturate(std::trunc(v)); }

int32_t Zoomed(int32_t value, float zoom) {
  return RoundHalfAwayToInt(static_cast<double>(value) * static_cast<double>(zoom));
}

bool IsUsableZoom(float zoom) { return std::isfinite(zoom) && zoom > 0; }

kest::gfx::PointF TurnAbout(kest::gfx::PointF p, kest::gfx::PointF origin, int32_t degrees) {
  const Turn t = TurnOf(degrees);
  const double dx = static_cast<double>(p.x) - origin.x;
  const double dy = static_cast<double>(p.y) - origin.y;
  return {static_cast<float>(origin.x + dx * t.cos - dy * t.sin),
          static_cast<float>(origin.y + dx * t.sin + dy * t.cos)};
}

// Because of the rounding, oblique turns may not undo each other: (2, 0) by 45 gives (1, 1), which
// turned by -45 gives (1, 0).
DPoint TurnAbout(DPoint p, DPoint origin, int32_t degrees) {
  const Turn t = TurnOf(degrees);
  const double dx = static_cast<double>(p.x) - origin.x;
  const double dy = static_cast<double>(p.y) - origin.y;
  return {RoundHalfAwayToInt(origin.x + dx * t.cos - dy * t.sin),
          RoundHalfAwayToInt(origin.y + dx * t.sin + dy * t.cos)};
}

DPoint HandlePoint(const DRect& b, int code) {
  // The division cuts toward zero: edges 0 and 5 give 2, while -5 and 0 give -2.
  const int32_t mx = static_cast<int32_t>((int64_t{b.left} + b.right) / 2);
  const int32_t my = static_cast<int32_t>((int64_t{b.top} + b.bottom) / 2);
  switch (code) {
    case handle_code::kTopLeft: return {b.left, b.top};
    case handle_code::kTop: return {mx, b.top};
    case handle_code::kTopRight: return {b.right, b.top};
    case handle_code::kRight: return {b.right, my};
    case handle_code::kBottomRight: return {b.right, b.bottom};
    case handle_code::kBottom: return {mx, b.bottom};
    case handle_code::kBottomLeft: return {b.left, b.bottom};
    default: return {b.left, my};
  }
}

}  // namespace orvane
