/*
 * Takes the rectangle, ellipse, diamond and triangle elements from binary record to pixels.
 * Records built by ShapeRecord become elements through the reader, while the hit and drag tests
 * create elements directly on a DPaper and set their fields by hand. The results are compared with
 * worked numbers: fields, HitTest answers, bounds after DragHandle, and pixels of a bitmap from
 * DrawElement. Zoom 0.01 turns 1000 units into 10 pixels, and 0.1 turns them into 100.
 */
#include <gtest/gtest.h>

#include "designview/shape/d_box.h"
#include "designview/shape/d_diamond.h"
#include "designview/shape/d_ellipse.h"
#include "designview/shape/d_triangle.h"
#include "tests/designview/drawing_fixture.h"

namespace {

using kest::gfx::kOpaqueWhite;
using kest::test::ShapeRecord;
using namespace kest::test::lfx_code;

// Edges of the ink within a pixel: a one-pixel outline lies on either side of a pixel edge.
using Read = kest::test::ElementReader;

// Takes the four edges rather than a width and height; each may be off by one pixel.
void ExpectRectNear(const kest::gfx::Rect& r, int left, int top, int right, int bottom) {
  EXPECT_NEAR(r.x, left, 1);
  EXPECT_NEAR(r.y, top, 1);
  EXPECT_NEAR(r.Right(), right, 1);
  EXPECT_NEAR(r.Bottom(), bottom, 1);
}

TEST(DrawingShapes, RecordsFillTheirFieldsAtTheirOwnOffsets) {
  Read read;
  // The 32-bit field at offset 24 depends on the record's kind: here it is the corner radius, in
  // the triangle record below it is the triangle type.
  auto box = read.As<orvane::DBox>(ShapeRecord(kRectangle, 10, 20, 300, 400, 15, 0x123456, 3).I32(24, 50).Rotation(90));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ((std::array{box->x, box->y, box->width, box->height, box->strokeWidth, box->cornerRadius, box->fillColor,
                        box->dashStyle, box->angle}),
            (std::array{10, 20, 300, 400, 15, 50, 0x123456, 3, 90}));
  auto ellipse = read.As<orvane::DEllipse>(ShapeRecord(kEllipse, 1, 2, 3, 4, 25).Rotation(45));
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(ellipse->strokeWidth, 25);
  EXPECT_EQ(ellipse->angle, 45);
  auto triangle = read.As<orvane::DTriangle>(ShapeRecord(kTriangle, 0, 0, 10, 10).I32(24, 3).Rotation(180));
  ASSERT_NE(triangle, nullptr);
  EXPECT_EQ(triangle->triangleType, 3);
  EXPECT_EQ(triangle->angle, 180);
  EXPECT_EQ(triangle->GetDefaultName(), u"三角形");
  EXPECT_NE(read.As<orvane::DDiamond>(ShapeRecord(kDiamond, 0, 0, 10, 10)), nullptr);
  EXPECT_FALSE(read.As<orvane::DBox>(ShapeRecord(kRectangle, 0, 0, 10, 10).Enabled(false))->printable);
}

TEST(DrawingShapes, InsideTestsOfEachShape) {
  orvane::DPaper paper;
  orvane::DEllipse ellipse(&paper);
  ellipse.width = 200;
  ellipse.height = 100;
  EXPECT_TRUE(ellipse.HitTest({100, 50}));
  // The centre is (100, 50) with half axes 100 and 50, so this point gives (100/100)² + 0 = 1;
  // only sums below 1 count as inside.
  EXPECT_FALSE(ellipse.HitTest({200, 50}));  // exactly on the outline
  EXPECT_FALSE(ellipse.HitTest({5, 5}));     // a corner of the box

  orvane::DBox box(&paper);
  box.width = 200;
  box.height = 100;
  EXPECT_TRUE(box.HitTest({200, 100}));  // edges count

  orvane::DDiamond diamond(&paper);
  diamond.width = 200;
  diamond.height = 100;
  EXPECT_TRUE(diamond.HitTest({100, 50}));
  // 50/100 + 25/50 = 1 puts the point on the edge, which a diamond, like the ellipse and unlike
  // the box, does not count. The next point gives 0.9 + 0.8 = 1.7.
  EXPECT_FALSE(diamond.HitTest({150, 75}));  // on the edge
  EXPECT_FALSE(diamond.HitTest({10, 10}));

  orvane::DTriangle triangle(&paper);
  triangle.width = 200;
  triangle.height = 100;
  triangle.triangleType = 0;
  EXPECT_TRUE(triangle.HitTest({100, 50}));
  EXPECT_FALSE(triangle.HitTest({10, 10}));  // left of the apex
  // Type 2 has its right angle at the bottom left. At y = 20 the inside runs from x = 0 to 40,
  // which takes in 10 and leaves out 190.
  triangle.triangleType = 2;
  EXPECT_TRUE(triangle.HitTest({10, 20}));   // beside the right angle's upright
  EXPECT_FALSE(triangle.HitTest({190, 20}));
  triangle.angle = 90;  // turned about its origin: the upright now lies along the top, leftwards
  // A quarter turn takes (x, y) to (-y, x), so the point (10, 20) hit above is now (-20, 10). The
  // point (20, 10) would come from (10, -20), above the box.
  EXPECT_TRUE(triangle.HitTest({-20, 10}));
  EXPECT_FALSE(triangle.HitTest({20, 10}));
}

TEST(DrawingShapes, TriangleEdgesKeepTheProportionOfTheirType) {
  orvane::DPaper paper;
  struct Case {
    int32_t type;
    int handle;
    int32_t dx, dy;
    orvane::DRect expected;
  };
  // Each case starts from a box of 1000 by 1000, and rectangles read left, top, right, bottom.
  // Pulling the top of type 0 up by 1000 makes the height 2000 and the width 2000 / 0.866 = 2309;
  // the right edge stays, so the left becomes 1000 - 2309 = -1309. Pushing the bottom 5000 up
  // stops at a height of 1.
  const Case cases[] = {
      {0, orvane::handle_code::kRight, 1000, 0, {0, 0, 2000, 1732}},   // height = width x 0.866
      {0, orvane::handle_code::kTop, 0, -1000, {-1309, -1000, 1000, 1000}},
      {3, orvane::handle_code::kBottom, 0, 500, {0, 0, 1500, 1500}},  // width = height
      {3, orvane::handle_code::kLeft, 500, 0, {500, 500, 1000, 1000}},
      {1, orvane::handle_code::kRight, 1000, 0, {0, 0, 2000, 1000}},  // free
      {2, orvane::handle_code::kBottom, 0, -5000, {0, 0, 1000, 1}},
      {0, orvane::handle_code::kTopLeft, 100, 100, {0, 0, 1000, 1000}},  // no corner handles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.handle);
    orvane::DTriangle t(&paper);
    t.triangleType = c.type;
    orvane::HandleHit hit{c.handle, 0, 0, &t, {0, 0, 1000, 1000}};
    t.DragHandle(hit, {0, 0, c.dx, c.dy}, false);
    orvane::DRect r;
    t.GetBounds(r);
    EXPECT_EQ(r, c.expected);
  }
  // No size is set here: the right middle handle is expected where the default box of a new
  // triangle puts it.
  orvane::DTriangle t(&paper);
  orvane::HandleHit hit;
  EXPECT_FALSE(t.HitTestHandle({0, 0}, hit, 1.0f, false));  // corners are no handles
  ASSERT_TRUE(t.HitTestHandle({1000, 500}, hit, 1.0f, false));
  EXPECT_EQ(hit.code, orvane::handle_code::kRight);
}

TEST(DrawingShapes, FillAndOutlineDraw) {
  Read read;
  // fill -1 leaves the inside white; fill 0 fills it black; the outline is drawn either way.
  auto hollow = read.As<orvane::DBox>(ShapeRecord(kRectangle, 1000, 1000, 4000, 2000, 100, -1));
  auto filled = read.As<orvane::DBox>(ShapeRecord(kRectangle, 1000, 1000, 4000, 2000, 100, 0));
  // The box covers pixels 10 to 50 by 10 to 30 with an outline one pixel wide, so (30, 20) is its
  // middle and (10, 20) lies on the left outline.
  const kest::gfx::Bitmap a = kest::test::DrawElement(*hollow, 100, 60, 0.01f);
  const kest::gfx::Bitmap b = kest::test::DrawElement(*filled, 100, 60, 0.01f);
  EXPECT_EQ(a.GetPixel(30, 20), kOpaqueWhite);
  EXPECT_EQ(b.GetPixel(30, 20), kest::gfx::kOpaqueBlack);
  EXPECT_NE(a.GetPixel(10, 20), kOpaqueWhite);
  ExpectRectNear(kest::test::InkBounds(a), 10, 10, 50, 30);
}

TEST(DrawingShapes, CornerRadiusIsCutToHalfTheShorterSideAndDropsBelowAPixel) {
  Read read;
  // Samples one pixel just inside the top left corner of the box: black while the corner is sharp,
  // white once rounding has cut it away.
  const auto corner = [&](int32_t radius, float zoom, int size) {
    auto box = read.As<orvane::DBox>(ShapeRecord(kRectangle, 0, 0, 1000, 1000, 20, 0).I32(24, radius));
    return kest::test::DrawElement(*box, size, size, zoom).GetPixel(1, 1);
  };
  EXPECT_EQ(corner(0, 0.1f, 100), kest::gfx::kOpaqueBlack);     // sharp
  EXPECT_EQ(corner(100000, 0.1f, 100), kOpaqueWhite);           // a circle
  EXPECT_EQ(corner(4, 0.1f, 100), kest::gfx::kOpaqueBlack);     // 0.4 pixels rounds to none
  auto circle = read.As<orvane::DBox>(ShapeRecord(kRectangle, 0, 0, 1000, 1000, 0, 0).I32(24, 100000));
  const kest::gfx::Bitmap drawn = kest::test::DrawElement(*circle, 100, 100, 0.1f);
  // The radius is cut to 500 units, 50 pixels. From the centre (50, 50) this pixel is about 56
  // away, and (17, 17) about 46.
  EXPECT_EQ(drawn.GetPixel(10, 10), kOpaqueWhite);  // outside the circle of radius 50
  EXPECT_EQ(drawn.GetPixel(17, 17), kest::gfx::kOpaqueBlack);
}

TEST(DrawingShapes, RightTriangleKeepsItsCornerWhenTurned) {
  Read read;
  auto triangle = read.As<orvane::DTriangle>(ShapeRecord(kTriangle, 5000, 1000, 3000, 2000, 20, 0).I32(24, 2).Rotation(90));
  const kest::gfx::Bitmap drawn = kest::test::DrawElement(*triangle, 120, 100, 0.01f);
  // Turned a quarter about (50, 10): the box covers x 30..50, y 10..40; the right angle, at the
  // bottom-left corner (50, 30) before turning, lies at (30, 10).
  ExpectRectNear(kest::test::InkBounds(drawn), 30, 10, 50, 40);
  EXPECT_NE(drawn.GetPixel(31, 11), kOpaqueWhite);
  // The turned corners are (50, 10), (30, 10) and (30, 40), so the box corner near (50, 40) stays
  // empty.
  EXPECT_EQ(drawn.GetPixel(48, 38), kOpaqueWhite);
}

}  // namespace
