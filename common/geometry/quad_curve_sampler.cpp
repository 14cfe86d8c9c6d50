#include "common/geometry/quad_curve_sampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPiAsWritten = 3.14159;

// Truncates toward zero into out; false for a value that is not a number or lies outside int.
bool TruncateToInt(double value, int& out) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

bool QuadCurveSampler::HasClosedForm() const { return A > 0 && C > 0; }

double QuadCurveSampler::Speed(double t) const { return std::sqrt(std::max(0.0, A * t * t + B * t + C)); }

double QuadCurveSampler::ArcLength(double t) const {
  const double sa = std::sqrt(A);
  const double sc = std::sqrt(C);
  const double s = Speed(t);
  const double logs = std::log(2 * sa * sc + B) - std::log(2 * sa * s + 2 * A * t + B);
  return (logs * (B * B - 4 * A * C) + ((s - sc) * B + 2 * A * t * s) * 2 * sa) / (8 * std::pow(A, 1.5));
}

double QuadCurveSampler::SolveT(double t0, double target) const {
  double t = t0;
  // Newton's method converges in a few steps from the length fraction; the cap only guards against
  // values that are not numbers.
  for (int i = 0; i < 100; ++i) {
    const double speed = Speed(t);
    if (!(speed > 0)) return t;
    const double next = t - (ArcLength(t) - target) / speed;
    if (!std::isfinite(next)) return t;
    if (std::abs(next - t) < 1e-6) return next;
    t = next;
  }
  return t;
}

void QuadCurveSampler::Build(double x0, double y0, double x1, double y1, double x2, double y2, int n) {
  p0 = {x0, y0};
  p1 = {x1, y1};
  p2 = {x2, y2};
  count = n;
  const bool representable = TruncateToInt(x0 - 2 * x1 + x2, ax) && TruncateToInt(y0 - 2 * y1 + y2, ay) &&
                             TruncateToInt(2 * x1 - 2 * x0, bx) && TruncateToInt(2 * y1 - 2 * y0, by);
  if (n <= 0 || !representable) {
    count = 0;
    ax = ay = bx = by = 0;
    points.clear();
    angles.clear();
    return;
  }
  // 64-bit products: coordinates of any size stay defined.
  const int64_t ax64 = ax, ay64 = ay, bx64 = bx, by64 = by;
  A = static_cast<double>(4 * (ax64 * ax64 + ay64 * ay64));
  B = static_cast<double>(4 * (ax64 * bx64 + ay64 * by64));
  C = static_cast<double>(bx64 * bx64 + by64 * by64);
  const bool closed = HasClosedForm();
  length = closed ? ArcLength(1) : std::hypot(x2 - x0, y2 - y0);
  points.resize(static_cast<size_t>(n) + 1);
  angles.resize(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double f = static_cast<double>(i) / (n + 1);
    // Without a closed form the curve is straight: with the control point on the chord's middle
    // its parameter runs evenly, with it on the start point the distance grows as t^2.
    const double t = closed ? SolveT(f, f * length) : (C == 0 && A > 0 ? std::sqrt(f) : f);
    const double u = 1 - t;
    points[i] = {u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2};
    const double dx = u * (x1 - x0) + t * (x2 - x1);
    const double dy = u * (y1 - y0) + t * (y2 - y1);
    angles[i] = std::atan2(dx, dy) * 180 / kPiAsWritten;
  }
}
