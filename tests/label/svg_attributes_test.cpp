/*
 * Checks the functions that append SVG attributes to a string, mostly by exact text. Each
 * attribute starts with a space, so calls can be chained straight after a tag name, and an
 * attribute with nothing to say is left out whole. Path data comes either from arrays of points
 * and type bytes or from a drawing layer path, and the last test renders such a path with Qt to
 * show that the text is usable SVG.
 */
#include "label/element/svg_attributes.h"

#include <gtest/gtest.h>

#include <vector>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

using namespace orvane;

using Point = kest::gfx::PointF;

TEST(SvgAttributes, ScalarWriters) {
  std::string out = "<rect";
  AppendSvgInt(out, "x", -12);
  AppendSvgColor(out, "fill", 255);
  AppendSvgColor(out, "stroke", -1);
  // Colours have red in the low byte: 0x40, 0x80, 0xC0 read upwards give rgb(64,128,192).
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
  // Styles 5 and 0 both append nothing, so one check covers the two calls.
  AppendSvgDashArray(out, 5, 2);
  AppendSvgDashArray(out, 0, 2);
  EXPECT_EQ(out, "");
}

TEST(SvgAttributes, Points) {
  const int32_t xy[] = {1, 2, -3, 4, 5, 6};
  std::string out;
  // The count is in points, not numbers: 3 reads six values.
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
  // The low bits give the segment: 0 starts a figure, 1 is a line, and three 3s in a row make one
  // curve. The close flag adds a Z after its point.
  const uint8_t types[] = {0, 1, 1 | kest::gfx::point_type::kClose, 3, 3, 3, 0, 1 | kest::gfx::point_type::kClose};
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

TEST(SvgAttributes, PathDataOfDrawingLayerPath) {
  kest::gfx::Path path;
  path.AddRectangle(kest::gfx::RectF{1, 2, 3, 4});
  // The rectangle's figure is closed, so the line opens a new one and gets its own M.
  path.AddLine(10, 10, 12.5f, 10);
  std::string out;
  AppendSvgPathData(out, path);
  EXPECT_EQ(out,
            " d=\"M1.000000,2.000000 L4.000000,2.000000 L4.000000,6.000000 L1.000000,6.000000 Z"
            " M10.000000,10.000000 L12.500000,10.000000\"");
  out.clear();
  AppendSvgPathData(out, kest::gfx::Path());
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

TEST(SvgAttributes, PathDataRendersWithQtSvg) {
  // A square with a curved right side, filled red, in a 40 x 40 picture.
  const Point points[] = {{5, 5}, {20, 5}, {40, 5}, {40, 35}, {20, 35}, {5, 35}};
  const uint8_t types[] = {0, 1, 3, 3, 3, 1 | kest::gfx::point_type::kClose};
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 40\"><path";
  AppendSvgPathData(svg, 6, points, types);
  AppendSvgColor(svg, "stroke", -1);
  AppendSvgColor(svg, "fill", 0x000000FF);
  svg.append("/></svg>");
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  ASSERT_TRUE(renderer.isValid()) << svg;
  QImage image(40, 40, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels; clearing it is what makes alpha 0 mean "not painted"
  // below.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  // Drawing has to be finished before the image is read.
  painter.end();
  EXPECT_EQ(image.pixel(10, 20), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(30, 20), qRgb(255, 0, 0));  // inside the curve
  EXPECT_EQ(qAlpha(image.pixel(2, 20)), 0);
  EXPECT_EQ(qAlpha(image.pixel(20, 38)), 0);
}

}  // namespace
