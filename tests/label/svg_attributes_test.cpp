#include "label/element/svg_attributes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace orvane;

struct Point {
  float x;
  float y;
};

TEST(SvgAttributes, ScalarWriters) {
  std::string out = "<rect";
  AppendSvgInt(out, "x", -12);
  AppendSvgColor(out, "fill", 255);
  AppendSvgColor(out, "stroke", -1);
  AppendSvgColor(out, "stop-color", 0x00C08040);
  AppendSvgRotate(out, 90, 10, -20);
  EXPECT_EQ(out,
            "<rect x=\"-12\" fill=\"rgb(255,0,0)\" stroke=\"none\" stop-color=\"rgb(64,128,192)\""
            " transform=\"rotate(90 10 -20)\"");
}

TEST(SvgAttributes, DashArray) {
  std::string out;
  AppendSvgDashArray(out, 3, 2);
  EXPECT_EQ(out, " stroke-dasharray=\"12,8,4,8\"");
  out.clear();
  AppendSvgDashArray(out, 1, 1);
  EXPECT_EQ(out, " stroke-dasharray=\"12,4,4,4,4\"");
  out.clear();
  AppendSvgDashArray(out, 5, 2);
  AppendSvgDashArray(out, 0, 2);
  EXPECT_EQ(out, "");
}

TEST(SvgAttributes, Points) {
  const int32_t xy[] = {1, 2, -3, 4, 5, 6};
  std::string out;
  AppendSvgPoints(out, xy, 3);
  EXPECT_EQ(out, " points=\"1,2 -3,4 5,6\"");
  out.clear();
  AppendSvgPoints(out, xy, 1);
  EXPECT_EQ(out, " points=\"1,2\"");
  out.clear();
  AppendSvgPoints(out, xy, 0);
  EXPECT_EQ(out, "");
}

TEST(SvgAttributes, PathData) {
  const Point points[] = {{0, 0}, {10, 0}, {10, 10}, {1, 2}, {3, 4}, {5.5f, 6.25f},
                          {20, 20}, {30, 20}};
  const uint8_t types[] = {0, 1, 1 | kPathCloseFlag, 3, 3, 3, 0, 1 | kPathCloseFlag};
  std::string out;
  AppendSvgPathData(out, 8, points, types);
  EXPECT_EQ(out,
            " d=\"M0.000000,0.000000 L10.000000,0.000000 L10.000000,10.000000 Z"
            " C1.000000,2.000000 3.000000,4.000000 5.500000,6.250000"
            " M20.000000,20.000000 L30.000000,20.000000 Z\"");
  out.clear();
  AppendSvgPathData(out, 1, points, types);
  EXPECT_EQ(out, " d=\"M0.000000,0.000000\"");
  out.clear();
  AppendSvgPathData(out, 0, points, types);
  EXPECT_EQ(out, "");
}

TEST(SvgAttributes, IncompleteOrUnknownSegmentsAreSkipped) {
  const Point points[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  // A Bezier pair cut short by a line, an unknown type, and a Bezier run at the end.
  const uint8_t types[] = {0, 3, 1, 2, 3};
  std::string out;
  AppendSvgPathData(out, 5, points, types);
  EXPECT_EQ(out, " d=\"M0.000000,0.000000 L2.000000,2.000000\"");
  const uint8_t flagged[] = {0, 1 | 0x20, 3 | 0x10, 3, 3};  // marker and dash flags are ignored
  out.clear();
  AppendSvgPathData(out, 5, points, flagged);
  EXPECT_EQ(out,
            " d=\"M0.000000,0.000000 L1.000000,1.000000"
            " C2.000000,2.000000 3.000000,3.000000 4.000000,4.000000\"");
}

}  // namespace
