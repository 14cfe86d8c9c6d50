// Equal arc-length samples of a quadratic curve and their tangent angles.

#include "common/geometry/quad_curve_sampler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(QuadCurveSampler, ArchSamples) {
  QuadCurveSampler s;
  s.Build(0, 100, 100, 0, 200, 100, 4);
  EXPECT_NEAR(s.length, 229.559, 1e-3);
  ASSERT_EQ(s.points.size(), 5u);
  const double expected[5][3] = {{0, 100, 135},
                                 {35.383, 70.877, 122.87},
                                 {77.239, 52.590, 102.82},
                                 {122.761, 52.590, 77.18},
                                 {164.617, 70.877, 57.13}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(s.points[i].x, expected[i][0], 2e-3) << i;
    EXPECT_NEAR(s.points[i].y, expected[i][1], 2e-3) << i;
    EXPECT_NEAR(s.angles[i], expected[i][2], 1e-2) << i;
  }
}

TEST(QuadCurveSampler, NoCountNoSamples) {
  QuadCurveSampler s;
  s.Build(0, 100, 100, 0, 200, 100, 0);
  EXPECT_TRUE(s.points.empty());
  s.Build(0, 100, 100, 0, 200, 100, -3);
  EXPECT_TRUE(s.angles.empty());
}

TEST(QuadCurveSampler, CoefficientsPastIntOrNotNumbersGiveNoSamples) {
  const double nan = std::nan("");
  struct Case {
    double x0, y0, x1, y1, x2, y2;
  };
  for (const Case& c : {Case{0, 0, 3e9, 0, 0, 0}, Case{0, 0, 0, -2e9, 0, 0}, Case{nan, 0, 1, 1, 2, 0},
                        Case{0, 0, 1, 1, 1e300, 0}, Case{0, 0, 1, INFINITY, 2, 0}}) {
    QuadCurveSampler s;
    s.Build(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, 5);
    EXPECT_TRUE(s.points.empty());
    EXPECT_EQ(s.count, 0);
  }
  QuadCurveSampler wide;  // coefficients of 2e9 still fit
  wide.Build(0, 0, 1e9, 0, 2e9, 0, 2);
  EXPECT_EQ(wide.points.size(), 3u);
}

TEST(QuadCurveSampler, TangentDirections) {
  QuadCurveSampler s;
  // A straight curve along +x (control point on the chord's middle): spaced by its parameter.
  s.Build(0, 0, 50, 0, 100, 0, 3);
  ASSERT_EQ(s.points.size(), 4u);
  EXPECT_NEAR(s.angles[1], 90, 1e-3);  // pi taken as 3.14159
  EXPECT_NEAR(s.points[2].x, 50, 1e-9);
  // The control point on the start point: still evenly along the line.
  s.Build(0, 0, 0, 0, 100, 0, 3);
  ASSERT_EQ(s.points.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(s.points[i].x, 25.0 * i, 1e-9) << i;
  s.Build(0, 0, 0, 50, 0, 100, 1);
  EXPECT_NEAR(s.angles[0], 0, 1e-9);
  s.Build(0, 100, 0, 50, 0, 0, 1);
  EXPECT_GT(s.angles[0], 180);
  EXPECT_LT(s.angles[0], 180.001);
}

}  // namespace
