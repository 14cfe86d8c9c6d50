// Shapes rendered into bitmaps.

#include "label/encoders/render/shape_render.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/gfx/geometry.h"

namespace {

using namespace orvane;
using kest::gfx::Bitmap;

// Tells dark from light at half luminance, so the tests don't depend on the exact colour of a
// drawn dot.
bool Dark(const Bitmap& b, int x, int y) { return kest::gfx::Luminance(b.GetPixel(x, y)) < 128; }

TEST(PolygonRender, DiagonalFromCornerToCorner) {
  const kest::gfx::Point points[] = {{0, 0}, {10, 10}};
  // The points span 0 to 10 and are stretched to the asked 20 x 20, which is why the line is still
  // dark at (18, 18). The fill value -1 leaves the shape unfilled.
  const Bitmap b = RenderPolygonBitmap(20, 20, 1, -1, 0, points, 2);
  ASSERT_EQ(b.Width(), 22);  // the canvas holds the whole stroke, a whole dot each side
  EXPECT_TRUE(Dark(b, 1, 1));
  EXPECT_TRUE(Dark(b, 10, 10));
  EXPECT_TRUE(Dark(b, 18, 18));
  EXPECT_FALSE(Dark(b, 18, 1));
  // Both points have y = 5, so there is no height that could be stretched to 20, and the result is
  // null.
  const kest::gfx::Point flat[] = {{0, 5}, {10, 5}};
  EXPECT_TRUE(RenderPolygonBitmap(20, 20, 1, -1, 0, flat, 2).IsNull());
  EXPECT_TRUE(RenderPolygonBitmap(20, 20, 1, -1, 0, points, 0).IsNull());
}

TEST(PolygonRender, FilledTriangle) {
  const kest::gfx::Point points[] = {{10, 0}, {20, 20}, {0, 20}, {10, 0}};
  // A fill value of 0 does fill, unlike -1. The last point repeats the first and closes the
  // outline.
  const Bitmap b = RenderPolygonBitmap(20, 20, 1, 0, 0, points, 4);
  EXPECT_TRUE(Dark(b, 10, 15));
  EXPECT_FALSE(Dark(b, 1, 2));
}

TEST(RuleRender, DashedRuleHasGaps) {
  const Bitmap b = RenderRuleBitmap(60, 2, 2, false);
  ASSERT_EQ(b.Width(), 60);
  ASSERT_EQ(b.Height(), 2);
  int dark = 0;
  for (int x = 0; x < 60; ++x) dark += Dark(b, x, 0);
  // The bounds leave the exact dash lengths open: 16 to 44 dark dots of 60 prove that there are
  // both strokes and gaps.
  EXPECT_GT(dark, 15);
  EXPECT_LT(dark, 45);
  // A vertical rule keeps the order of length and thickness in the call, and the bitmap has them
  // swapped: 30 long and 3 thick gives 3 x 30.
  const Bitmap v = RenderRuleBitmap(30, 3, 1, true);
  EXPECT_EQ(v.Width(), 3);
  EXPECT_EQ(v.Height(), 30);
  EXPECT_TRUE(RenderRuleBitmap(0, 2, 1, false).IsNull());
}

TEST(BoxRender, StrokeLiesWholeInTheCanvas) {
  // The canvas grows by one stroke width each way: 10 + 2 = 12 and 6 + 2 = 8. That leaves columns
  // 2 to 9 and rows 2 to 5 as the inside.
  const Bitmap b = RenderBoxBitmap(10, 6, 0, 2, 0, -1);
  ASSERT_EQ(b.Width(), 12);
  ASSERT_EQ(b.Height(), 8);
  // The full stroke of 2 dots on every side, centred on the box's edges.
  for (int x = 0; x < 12; ++x) {
    EXPECT_TRUE(Dark(b, x, 0) && Dark(b, x, 1) && Dark(b, x, 6) && Dark(b, x, 7)) << x;
  }
  for (int y = 0; y < 8; ++y) EXPECT_TRUE(Dark(b, 0, y) && Dark(b, 1, y) && Dark(b, 10, y) && Dark(b, 11, y)) << y;
  EXPECT_FALSE(Dark(b, 5, 4));
  // The fill value switches filling on and isn't painted as given: pure green has a luminance of
  // about 150 by the usual weights, yet the inside must come out dark.
  const Bitmap filled = RenderBoxBitmap(10, 6, 0, 2, 0, 0x00FF00);
  EXPECT_TRUE(Dark(filled, 5, 4));
  EXPECT_TRUE(RenderBoxBitmap(0, 6, 0, 2, 0, -1).IsNull());
}

TEST(BoxRender, RoundedCornersAreCut) {
  const Bitmap b = RenderBoxBitmap(40, 30, 10, 2, 0, -1);
  // The dot (1, 1) is dark in a box with square corners. The radius of 10 clears it, while the
  // middles of the top and left sides stay on the stroke.
  EXPECT_FALSE(Dark(b, 1, 1));
  EXPECT_TRUE(Dark(b, 21, 1));
  EXPECT_TRUE(Dark(b, 1, 16));
}

TEST(EllipseRender, OutlineTouchesTheMiddleOfEachSide) {
  const Bitmap b = RenderEllipseBitmap(40, 20, 2, 0, -1);
  // Half of the 2-dot stroke lies outside the 40 x 20 ellipse, so the canvas has one more dot on
  // each side and the outline reaches its first and last rows and columns.
  ASSERT_EQ(b.Width(), 42);
  ASSERT_EQ(b.Height(), 22);
  EXPECT_TRUE(Dark(b, 21, 0));
  EXPECT_TRUE(Dark(b, 21, 21));
  EXPECT_TRUE(Dark(b, 0, 11));
  EXPECT_TRUE(Dark(b, 41, 11));
  EXPECT_FALSE(Dark(b, 21, 11));
  EXPECT_FALSE(Dark(b, 1, 1));
}

TEST(ShapeRender, SidesPastTheIntRangeGiveNothing) {
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  // The side plus the stroke, kMax + 4, does not fit into int32_t. The result must be null, not a
  // canvas whose size has wrapped round.
  EXPECT_TRUE(RenderBoxBitmap(kMax, 6, 0, 4, 0, -1).IsNull());
  EXPECT_TRUE(RenderEllipseBitmap(10, kMax, 4, 0, -1).IsNull());
  // Here the stroke alone, 3e9, is past the largest int32_t of 2147483647, although the box is
  // small.
  EXPECT_TRUE(RenderBoxBitmap(10, 6, 0, 3e9f, 0, -1).IsNull());
}

}  // namespace
