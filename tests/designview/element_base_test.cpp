/*
 * Pins down the geometry that drawing elements share, with a plain box as the subject. A box takes
 * its id and resolution from the paper it is made on, and turns about its own top-left corner, in
 * degrees. The bounds, hit and drag tests all rest on that turn: points go from box axes to screen
 * axes or back before they are compared. The last test fills a paper from a template's page
 * record.
 */
#include <gtest/gtest.h>

#include "designview/element/d_element.h"
#include "designview/element/d_geometry.h"
#include "designview/element/d_paper.h"
#include "designview/reader/page_record.h"
#include "designview/shape/d_box.h"
#include "tests/designview/drawing_fixture.h"

namespace {

using orvane::DBox;
using orvane::DPaper;
using orvane::DPoint;
using orvane::DRect;
using orvane::HandleHit;

// The box holds on to the paper, so a paper changed later still affects it, and the paper has to
// outlive the box.
std::unique_ptr<DBox> Box(DPaper& paper, int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle = 0) {
  auto box = std::make_unique<DBox>(&paper);
  box->x = x;
  box->y = y;
  box->width = w;
  box->height = h;
  box->angle = angle;
  return box;
}

DRect RotatedBounds(const orvane::DElement& e) {
  DRect r;
  e.GetRotatedBounds(r);
  return r;
}

TEST(DrawingElementBase, IdsCountFromOneOnEachPaper) {
  DPaper paper;
  EXPECT_EQ(Box(paper, 0, 0, 1, 1)->GetId(), 1);
  // The box before is already destroyed here, yet its id is not given out again.
  EXPECT_EQ(Box(paper, 0, 0, 1, 1)->GetId(), 2);
  EXPECT_EQ(Box(paper, 0, 0, 1, 1)->GetId(), 3);
  DPaper other;
  EXPECT_EQ(Box(other, 0, 0, 1, 1)->GetId(), 1);
}

TEST(DrawingElementBase, ZoomRoundsHalvesAwayFromZeroAndFramesTruncate) {
  // 5 x 0.5 = 2.5 goes up to 3 and -2.5 goes down to -3, so mirrored coordinates stay mirrored.
  EXPECT_EQ(orvane::Zoomed(5, 0.5f), 3);
  EXPECT_EQ(orvane::Zoomed(-5, 0.5f), -3);
  EXPECT_EQ(orvane::Zoomed(4, 0.5f), 2);
  EXPECT_EQ(orvane::TruncateToInt(-2.7), -2);
  EXPECT_EQ(orvane::TruncateToInt(2.7), 2);

  // The frame of (10.9, 10.9, 20.9, 20.9) is the truncated (6, 6, 28, 28), its 4-pixel pen inside.
  DPaper paper;
  auto box = Box(paper, 0, 0, 1, 1);
  kest::gfx::Bitmap bitmap(60, 60);
  kest::gfx::Graphics graphics(bitmap);
  // The corner truncates to 10 and the size to 20; the frame then reaches 4 pixels further on each
  // side, giving 10 - 4 = 6 and 20 + 8 = 28. The pen covers pixels 6 to 9, hence ink at 9 and
  // white at 10.
  box->DrawSelectionF(graphics, kest::gfx::RectF{10.9f, 10.9f, 20.9f, 20.9f}, true);
  EXPECT_EQ(kest::test::InkBounds(bitmap), (kest::gfx::Rect{6, 6, 28, 28}));
  EXPECT_EQ(bitmap.GetPixel(20, 20), kest::gfx::kOpaqueWhite);  // a frame, not a fill
  EXPECT_NE(bitmap.GetPixel(9, 20), kest::gfx::kOpaqueWhite);
  EXPECT_EQ(bitmap.GetPixel(10, 20), kest::gfx::kOpaqueWhite);
}

TEST(DrawingElementBase, RotatedBoundsAreExactAtQuarterTurnsAndSpanAllFourCornersOtherwise) {
  DPaper paper;
  EXPECT_EQ(RotatedBounds(*Box(paper, 100, 100, 200, 100, 0)), (DRect{100, 100, 300, 200}));
  // A quarter turn takes an offset (x, y) from the corner to (-y, x): (200, 0) becomes (0, 200)
  // and (0, 100) becomes (-100, 0), so the box spans 0 to 100 across and 100 to 300 down.
  EXPECT_EQ(RotatedBounds(*Box(paper, 100, 100, 200, 100, 90)), (DRect{0, 100, 100, 300}));
  EXPECT_EQ(RotatedBounds(*Box(paper, 100, 100, 200, 100, 180)), (DRect{-100, 0, 100, 100}));
  EXPECT_EQ(RotatedBounds(*Box(paper, 100, 100, 200, 100, 270)), (DRect{100, -100, 200, 100}));
  EXPECT_EQ(RotatedBounds(*Box(paper, 100, 100, 200, 100, -90)), (DRect{100, -100, 200, 100}));
  // 45 degrees: the corner (0, 100) of the box turns to (-70.7, 70.7) from the origin, left of the
  // two corners a diagonal would give.
  EXPECT_EQ(RotatedBounds(*Box(paper, 100, 100, 200, 100, 45)), (DRect{29, 100, 241, 312}));
}

TEST(DrawingElementBase, HitTestTurnsThePointBackAndNeedsBounds) {
  DPaper paper;
  auto box = Box(paper, 100, 100, 200, 100, 90);
  // The offset (-50, 150) turns back to (150, 50), which lies within 200 x 100. The next point's
  // offset (150, 50) turns back to (50, -150), above the box.
  EXPECT_TRUE(box->HitTest({50, 250}));    // inside the turned box
  EXPECT_FALSE(box->HitTest({250, 150}));  // inside the unturned one only
  EXPECT_TRUE(box->HitTest({0, 300}));     // the far corner, edges included
  // With no width there is nothing to hit, not even at the box's own corner.
  EXPECT_FALSE(Box(paper, 100, 100, 0, 50)->HitTest({100, 100}));
}

TEST(DrawingElementBase, HandlesAreFoundWithinThreeScreenPixels) {
  DPaper paper;
  paper.dpi = 254;  // 3 pixels at zoom 1 are 30 units
  auto box = Box(paper, 1000, 1000, 2000, 1000);
  HandleHit hit;
  // The point is 30 units off on both axes, about 42 in a straight line, so the reach is measured
  // for each axis separately.
  ASSERT_TRUE(box->HitTestHandle({1030, 970}, hit, 1.0f, false));
  EXPECT_EQ(hit.code, 0);
  EXPECT_EQ(hit.element, box.get());
  EXPECT_EQ(hit.bounds, (DRect{1000, 1000, 3000, 2000}));
  EXPECT_FALSE(box->HitTestHandle({1031, 1000}, hit, 1.0f, false));
  // Handle 5 is the middle of the bottom edge, as 0 is the top-left corner and 3 the middle of the
  // right edge.
  ASSERT_TRUE(box->HitTestHandle({2000, 2000}, hit, 1.0f, false));
  EXPECT_EQ(hit.code, 5);
  ASSERT_TRUE(box->HitTestHandle({3010, 1500}, hit, 2.0f, false));  // 15 units at zoom 2
  EXPECT_EQ(hit.code, 3);
  EXPECT_FALSE(box->HitTestHandle({3016, 1500}, hit, 2.0f, false));
  // A zoom or resolution that cannot be divided by finds nothing.
  EXPECT_FALSE(box->HitTestHandle({1000, 1000}, hit, 0.0f, false));
  paper.dpi = 0;
  EXPECT_FALSE(box->HitTestHandle({1000, 1000}, hit, 1.0f, false));
}

TEST(DrawingElementBase, DraggingKeepsOneUnitAndTheOppositeCornerOnScreen) {
  DPaper paper;
  auto box = Box(paper, 100, 100, 200, 100);
  HandleHit hit{0, 0, 0, box.get(), {100, 100, 300, 200}};
  // The drag runs far past the opposite corner at (300, 200). The size stops at 1 and the position
  // at one unit before that corner, so the box never flips over.
  box->DragHandle(hit, {0, 0, 5000, 5000}, false);
  EXPECT_EQ(box->width, 1);
  EXPECT_EQ(box->height, 1);
  EXPECT_EQ(box->x, 299);
  EXPECT_EQ(box->y, 199);

  for (int angle : {0, 30, 90, 180, 270}) {
    SCOPED_TRACE(angle);
    auto turned = Box(paper, 1000, 1000, 2000, 1000, angle);
    const DPoint farCorner = orvane::TurnAbout(DPoint{3000, 2000}, DPoint{1000, 1000}, angle);
    // The top-left handle dragged on screen by (300, 200): the box shrinks along its own axes.
    HandleHit grab{0, 0, 0, turned.get(), {1000, 1000, 3000, 2000}};
    // Turns a move along the box's axes into the screen move a user would make; at 90 degrees
    // (300, 200) becomes (-200, 300). DragHandle has to undo this to arrive at 2000 - 300 and 1000
    // - 200.
    const DPoint screenMove = orvane::TurnAbout(DPoint{300, 200}, DPoint{}, angle);
    turned->DragHandle(grab, {0, 0, screenMove.x, screenMove.y}, false);
    EXPECT_NEAR(turned->width, 1700, 1);
    EXPECT_NEAR(turned->height, 800, 1);
    // The drag has moved x and y, the point the box turns about, so the far corner is worked out
    // again from the new ones. Rounding in both turns accounts for the tolerance of 2.
    const DPoint after = orvane::TurnAbout(DPoint{turned->x + turned->width, turned->y + turned->height},
                                           DPoint{turned->x, turned->y}, angle);
    EXPECT_NEAR(after.x, farCorner.x, 2);
    EXPECT_NEAR(after.y, farCorner.y, 2);
  }
}

TEST(DrawingElementBase, FourQuarterTurnsComeBack) {
  DPaper paper;
  paper.cellWidth = 5000;
  auto box = Box(paper, 100, 200, 10, 10, 30);
  // Each point is (5000 - y, x) of the one before, 5000 being the cell width: (100, 200) gives
  // (4800, 100). The angle grows by 90 and wraps at 360, so 300 goes to 30.
  const DPoint expected[] = {{4800, 100}, {4900, 4800}, {200, 4900}, {100, 200}};
  const int angles[] = {120, 210, 300, 30};
  for (int i = 0; i < 4; ++i) {
    box->Rotate90();
    EXPECT_EQ((DPoint{box->x, box->y}), expected[i]);
    EXPECT_EQ(box->angle, angles[i]);
  }
}

TEST(DrawingPaper, TakesTheTemplatePageRecord) {
  DPaper paper;
  EXPECT_EQ(paper.rows, 1);
  EXPECT_EQ(paper.columns, 1);
  EXPECT_EQ(paper.dpi, 203);
  kest::test::LfxTemplate t;
  t.Margins(10, 20, 30, 40).Cell(6000, 4000).Sheet(2, 3).Gaps(50, 60).Dpi(300).Background(0x00ff00);
  // The value written straight to offset 52 of the page is expected back as backgroundStyle.
  t.CornerRadius(120).PageI32(52, 2).Rotation(90).Name("页").Language("ZPL");
  const std::vector<uint8_t> bytes = t.Build();
  // The page record starts 12 bytes into the template, so the length passed is shorter by the same
  // 12.
  ASSERT_TRUE(orvane::ReadPageRecord(bytes.data() + 12, bytes.size() - 12, paper));
  EXPECT_EQ(paper.leftMargin, 10);
  EXPECT_EQ(paper.bottomMargin, 40);
  EXPECT_EQ(paper.cellWidth, 6000);
  EXPECT_EQ(paper.cellHeight, 4000);
  EXPECT_EQ(paper.rows, 2);
  EXPECT_EQ(paper.columns, 3);
  EXPECT_EQ(paper.rowGap, 50);
  EXPECT_EQ(paper.columnGap, 60);
  EXPECT_EQ(paper.dpi, 300);
  EXPECT_EQ(paper.backgroundColor, 0x00ff00);
  EXPECT_EQ(paper.cornerRadius, 120);
  EXPECT_EQ(paper.backgroundStyle, 2);
  EXPECT_EQ(paper.rotation, 90);
  EXPECT_EQ(paper.pageText, u"页");
  EXPECT_EQ(paper.languageName, u"ZPL");
  // A record cut to 195 bytes is refused.
  EXPECT_FALSE(orvane::ReadPageRecord(bytes.data() + 12, 195, paper));
}

}  // namespace
