/*
 * Builds paths from lines, rectangles, arcs, ellipses, Béziers and stored arrays, then reads back
 * point counts, type bytes, coordinates and bounds. Each test makes its own paths, so nothing
 * carries over between them. The type bytes are checked beside the points because they decide how
 * the points are read: where a figure starts, which points are curve controls and where it closes.
 * Coordinates that come from trigonometry or curves are compared with a tolerance, stored ones
 * exactly.
 */
#include "platform/gfx/path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kest::gfx {
namespace {

using namespace point_type;

void ExpectRectNear(const RectF& a, const RectF& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.width, b.width, tol);
  EXPECT_NEAR(a.height, b.height, tol);
}

TEST(GfxPath, FigureTypesAndClose) {
  Path p;
  // Each AddLine stores both ends. (10, 5) differs from the current end (10, 0), so it stays as a
  // joining line point: four points here and four from the rectangle make eight. CloseFigure only
  // sets a bit on the last point.
  p.AddLine(0, 0, 10, 0);
  p.AddLine(10, 5, 0, 5);  // joins the open figure
  p.CloseFigure();
  p.AddRectangle(Rect{1, 2, 3, 4});
  ASSERT_EQ(p.PointCount(), 8);
  const std::uint8_t expected[] = {kStart, kLine, kLine, kLine | kClose, kStart, kLine, kLine, kLine | kClose};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.GetType(i), expected[i]) << i;
  // The rectangle starts at index 4 with (1, 2); two corners on is the opposite one, (1 + 3, 2 +
  // 4).
  EXPECT_EQ(p.GetPoint(6), (PointF{4, 6}));
  p.StartFigure();
  p.AddBezier({0, 0}, {1, 1}, {2, 1}, {3, 0});
  EXPECT_EQ(p.GetType(8), kStart);
  EXPECT_EQ(p.GetType(11), kBezier);
  // An index out of range is harmless: reading gives a zero point, writing returns false.
  EXPECT_EQ(p.GetPoint(99), (PointF{}));
  EXPECT_FALSE(p.SetPoint(-1, {1, 1}));
  EXPECT_TRUE(p.SetPoint(0, {-5, 0}));
  EXPECT_FLOAT_EQ(p.GetBounds().x, -5);
}

TEST(GfxPath, AddPathIsUnconnectedAndResetKeepsFillMode) {
  Path a(FillMode::Winding);
  a.AddLine(0, 0, 1, 0);
  Path b;
  b.AddLine(5, 5, 6, 6);
  a.AddPath(b);
  EXPECT_EQ(a.PointCount(), 4);
  EXPECT_EQ(a.GetType(2), kStart);
  a.Reset();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetFillMode(), FillMode::Winding);
}

TEST(GfxPath, APathAppendedToItselfHoldsItsFiguresTwice) {
  Path a;
  for (int i = 0; i < 40; ++i) a.AddRectangle(Rect{i, i, 3, 4});  // past the vectors' first capacity
  const Path before = a;
  // Source and destination are the same vectors here, so growing them during the append must not
  // lose the points still to be read.
  a.AddPath(a);
  ASSERT_EQ(a.PointCount(), 2 * before.PointCount());
  for (int i = 0; i < before.PointCount(); ++i) {
    EXPECT_EQ(a.GetPoint(before.PointCount() + i), before.GetPoint(i)) << i;
    EXPECT_EQ(a.GetType(before.PointCount() + i), before.GetType(i)) << i;
  }
}

TEST(GfxPath, ArcTurnsClockwiseOnYDown) {
  Path p;
  p.AddArc({0, 0, 100, 100}, 0, 90);  // from the right point down to the bottom point
  ASSERT_EQ(p.PointCount(), 4);
  EXPECT_NEAR(p.GetPoint(0).x, 100, 1e-3);
  EXPECT_NEAR(p.GetPoint(0).y, 50, 1e-3);
  EXPECT_NEAR(p.GetPoint(3).x, 50, 1e-3);
  EXPECT_NEAR(p.GetPoint(3).y, 100, 1e-3);
  ExpectRectNear(p.GetBounds(), {50, 50, 50, 50});
  Path q;
  q.AddArc({0, 0, 100, 100}, 0, -90);  // negative sweep goes up
  EXPECT_NEAR(q.GetPoint(q.PointCount() - 1).y, 0, 1e-3);
  // Pieces of one figure join with straight connections (rounded boxes are built this way).
  Path box;
  box.AddLine(0, 0, 10, 0);
  // At 270 degrees the arc starts at the top of its box, (20, 0), away from the line's end at (10,
  // 0). That start is stored as a line point, then one quarter segment adds three: 2 + 1 + 3 = 6.
  box.AddArc({10, 0, 20, 20}, 270, 90);
  EXPECT_EQ(box.GetType(2), kLine);
  EXPECT_EQ(box.GetType(3), kBezier);
  EXPECT_EQ(box.PointCount(), 6);
  Path full;
  full.AddArc({0, 0, 40, 20}, 30, 360);  // capped full turn: four quarter segments
  EXPECT_EQ(full.PointCount(), 13);
  EXPECT_NEAR(full.GetPoint(0).x, full.GetPoint(12).x, 1e-3);
}

TEST(GfxPath, ArcAnglesAreTrueAnglesOnTheEllipse) {
  Path p;
  // The centre is (100, 50). Using 45 as the ellipse parameter would start at about (170.7, 85.4),
  // which lies at only 26.6 degrees as seen from the centre, so the angle must be converted for
  // unequal radii.
  p.AddArc({0, 0, 200, 100}, 45, 10);
  const PointF start = p.GetPoint(0);
  EXPECT_NEAR(std::atan2(start.y - 50, start.x - 100) * 180 / 3.14159265, 45, 1e-2);
}

TEST(GfxPath, BoundsAreTightAndIntBoundsRule) {
  Path e;
  e.AddEllipse({10, 20, 30, 40});
  ASSERT_EQ(e.PointCount(), 13);
  EXPECT_EQ(e.GetType(12) & kClose, kClose);
  ExpectRectNear(e.GetBounds(), {10, 20, 30, 40});
  EXPECT_EQ(e.GetIntBounds(), (Rect{10, 20, 30, 40}));
  Path bez;
  // Here y(t) = 30t(1 - t), which peaks at t = 0.5 with 7.5.
  bez.AddBezier({0, 0}, {0, 10}, {10, 10}, {10, 0});  // control points reach 10, the curve 7.5
  ExpectRectNear(bez.GetBounds(), {0, 0, 10, 7.5f});
  Path f;
  f.AddRectangle(RectF{-2.5f, 3.5f, 10.4f, 20.5f});
  // The right edge is -2.5 + 10.4 = 7.9, rounded up to 8, so the width is 8 - (-3) = 11; the
  // bottom is 24, giving 24 - 3 = 21.
  EXPECT_EQ(f.GetIntBounds(), (Rect{-3, 3, 11, 21}));  // floor left/top, ceil right/bottom
  EXPECT_EQ(Path().GetIntBounds(), (Rect{}));
}

TEST(GfxPath, StoredDataWithIncompleteBezierRun) {
  const PointF pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 20}, {-5, 5}};
  const std::uint8_t types[] = {kStart, kBezier, kBezier, kBezier, kBezier | kClose};  // one stray
  Path p(pts, types, FillMode::Winding);
  EXPECT_EQ(p.PointCount(), 5);
  const RectF b = p.GetBounds();
  EXPECT_FLOAT_EQ(b.x, -5);  // the stray point is kept as a line end
  // With five points and three types, only the first three points are taken.
  Path truncated(pts, std::span<const std::uint8_t>(types, 3));
  EXPECT_EQ(truncated.PointCount(), 3);
  ExpectRectNear(truncated.GetBounds(), {0, 0, 10, 10});
}

TEST(GfxPath, NonFinitePointsAreLeftOutOfBounds) {
  const float nan = std::nanf("");
  const PointF pts[] = {{nan, 0}, {1, 2}, {5, 6}, {INFINITY, 1}};
  const std::uint8_t types[] = {kStart, kLine, kLine, kLine};
  const Path p(pts, types);
  // A point with one bad coordinate is dropped whole: the y of 0 and of 1 would otherwise raise
  // the top above 2.
  ExpectRectNear(p.GetBounds(), {1, 2, 4, 4});
  Path huge;
  huge.AddRectangle(RectF{-3e9f, 0, 6e9f, 1});
  // The edges at -3e9 and 3e9 are clamped to -1e9 and 1e9, so the width of 2e9 still fits an int.
  EXPECT_EQ(huge.GetIntBounds(), (Rect{-1000000000, 0, 2000000000, 1}));
}

TEST(GfxPath, TransformTranslateScale) {
  Path p;
  p.AddRectangle(RectF{0, 0, 10, 5});
  p.Transform(nullptr);
  ExpectRectNear(p.GetBounds(), {0, 0, 10, 5});
  Matrix m;
  m.Rotate(90);
  p.Transform(&m);
  // The quarter turn sends (x, y) to (-y, x), so the 10 by 5 box spans x -5..0 and y 0..10.
  // Translate and Scale then act on the moved points in call order: the top goes 0 + 1 = 1, then 1
  // * 3 = 3.
  ExpectRectNear(p.GetBounds(), {-5, 0, 5, 10});
  p.Translate(5, 1);
  p.Scale(2, 3);
  ExpectRectNear(p.GetBounds(), {0, 3, 10, 30});
}

}  // namespace
}  // namespace kest::gfx
