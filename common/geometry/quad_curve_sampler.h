#pragma once
// Points at equal arc length along a quadratic Bezier curve, with the tangent angle at each.

#include <vector>

struct CurvePoint {
  double x = 0;
  double y = 0;
};

struct QuadCurveSampler {
  CurvePoint p0, p1, p2;
  int ax = 0, ay = 0;  // t^2 coefficients, truncated
  int bx = 0, by = 0;  // t coefficients, truncated
  int count = 0;
  double length = 0;
  double A = 0, B = 0, C = 0;  // speed^2 = A t^2 + B t + C
  std::vector<CurvePoint> points;
  std::vector<double> angles;  // degrees, atan2(dx, dy)

  // count + 1 samples at the fractions i / (count + 1) of the length; nothing (count 0) for count <= 0
  // or for a curve whose coefficients are not numbers or lie outside int.
  // A curve whose closed-form length does not exist (control point on the chord's midpoint or on the
  // start point) is a straight line and is spaced evenly along it.
  void Build(double x0, double y0, double x1, double y1, double x2, double y2, int count);
  // The parameter whose arc length from 0 is target, by Newton's method from t0.
  double SolveT(double t0, double target) const;

 private:
  bool HasClosedForm() const;
  double Speed(double t) const;
  double ArcLength(double t) const;
};
