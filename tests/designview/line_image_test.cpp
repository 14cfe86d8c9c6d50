/*
 * Checks how lines and pictures are read from label records, drawn, hit and dragged. An
 * ElementReader turns a record into an element and holds the page and the bitmap store it uses,
 * and DrawElement paints the element on a white canvas whose pixels the tests compare. Drawing
 * also leaves state behind: a line's hit tolerance follows the zoom it was last drawn at, so the
 * order of draws and hit tests matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "designview/image/d_image.h"
#include "designview/shape/d_line.h"
#include "platform/gfx/image_codec.h"
#include "tests/designview/drawing_fixture.h"

namespace {

using kest::gfx::kOpaqueWhite;
using kest::test::ElementReader;
using kest::test::LineRecord;

// Lengths of the alternating ink and gap runs of row y from x0 on.
std::vector<int> Runs(const kest::gfx::Bitmap& b, int y, int x0, int x1) {
  std::vector<int> runs;
  // The first run takes the colour found at x0, so a caller that expects ink first has to start on
  // ink. This pixel is read before the loop, so x0 must lie inside the bitmap.
  bool ink = b.GetPixel(x0, y) != kOpaqueWhite;
  int length = 0;
  for (int x = x0; x < x1; ++x) {
    const bool here = b.GetPixel(x, y) != kOpaqueWhite;
    if (here != ink) {
      runs.push_back(length);
      ink = here;
      length = 0;
    }
    ++length;
  }
  // The last run is cut off at x1, which is itself excluded. A solid row from 10 to 600 therefore
  // gives the single entry 590.
  runs.push_back(length);
  return runs;
}

TEST(DrawingLine, DashStylesRepeatTheirPatternInMultiplesOfThePenWidth) {
  // A 2-pixel pen at zoom 1: each entry is a multiple of the width, which the pen multiplies by its
  // width again; the five-entry pattern repeats once to an even count.
  struct Case {
    int32_t style;
    std::vector<int> multiples;
  };
  // Style 1 has the five entries 6, 2, 2, 2, 2. Written out twice, its second half swaps ink and
  // gap, so the second 6 is a gap.
  const Case cases[] = {
      {1, {6, 2, 2, 2, 2, 6, 2, 2, 2, 2}}, {2, {1, 1, 1, 1}}, {3, {3, 2, 1, 2}}, {4, {3, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ElementReader read;
    auto line = read.As<orvane::DLine>(LineRecord(10, 20, 600, 20, 2, c.style));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->dashStyle, c.style);
    // Smoothing is off because Runs counts every pixel that is not white as ink, and blended edges
    // would lengthen the dashes.
    const kest::gfx::Bitmap drawn = kest::test::DrawElement(*line, 620, 40, 1.0f, false, kest::gfx::SmoothingMode::None);
    const std::vector<int> runs = Runs(drawn, 20, 10, 600);
    ASSERT_GE(runs.size(), c.multiples.size());
    // The factor 4 is the pen width of 2 applied twice, so a multiple of 6 is a run of 24 pixels.
    for (size_t i = 0; i < c.multiples.size(); ++i) EXPECT_NEAR(runs[i], c.multiples[i] * 4, 1) << i;
  }
  // Values outside 1 to 4 fall back to a solid line.
  for (int32_t solid : {0, 5, -1}) {
    ElementReader read;
    auto line = read.As<orvane::DLine>(LineRecord(10, 20, 600, 20, 2, solid));
    const kest::gfx::Bitmap drawn = kest::test::DrawElement(*line, 620, 40, 1.0f, false, kest::gfx::SmoothingMode::None);
    EXPECT_EQ(Runs(drawn, 20, 10, 600), std::vector<int>{590}) << solid;
  }
}

TEST(DrawingLine, HitTestsTheSegmentStrictlyBetweenItsEnds) {
  ElementReader read;
  auto line = read.As<orvane::DLine>(LineRecord(0, 0, 1000, 0, 20));
  // Before any draw the reach is 3 units, whatever the pen width: a point 4 units off misses
  // although half the 20 unit pen would cover it.
  EXPECT_TRUE(line->HitTest({500, 3}));
  EXPECT_FALSE(line->HitTest({500, 4}));
  EXPECT_FALSE(line->HitTest({0, 0}));
  EXPECT_FALSE(line->HitTest({1000, 0}));
  kest::test::DrawElement(*line, 20, 20, 0.5f);  // 3 pixels at zoom 0.5 are 6 units
  EXPECT_TRUE(line->HitTest({500, 6}));

  // A segment without length has nothing strictly between its ends, so even its own point misses.
  auto point = read.As<orvane::DLine>(LineRecord(100, 100, 100, 100, 20));
  EXPECT_FALSE(point->HitTest({100, 100}));
}

TEST(DrawingLine, TurnsBothPointsAndDragsAnEndPoint) {
  ElementReader read;
  read.paper.cellWidth = 5000;
  auto line = read.As<orvane::DLine>(LineRecord(100, 200, 300, 200, 20));
  // The turn maps (x, y) to (cellWidth - y, x), so (100, 200) becomes (4800, 100). The points
  // carry the whole turn and the angle stays 0, which is why the page width must be set first.
  line->Rotate90();
  EXPECT_EQ((std::array{line->x, line->y, line->x2, line->y2}), (std::array{4800, 100, 4800, 300}));
  EXPECT_EQ(line->angle, 0);

  orvane::HandleHit hit;
  ASSERT_TRUE(line->HitTestHandle({4800, 300}, hit, 1.0f, false));
  EXPECT_EQ(hit.code, orvane::handle_code::kEndPoint);
  EXPECT_EQ(hit.index, 1);
  line->DragHandle(hit, {0, 0, 40, 500}, false);
  EXPECT_EQ((std::array{line->x2, line->y2}), (std::array{4840, 800}));
  // Moves count from where the handle was hit, not from the previous drag: 4800 + 900 gives 5700,
  // not 5740. The end then takes the first point's y of 100.
  line->DragHandle(hit, {0, 0, 900, 30}, true);  // wider than high: horizontal
  EXPECT_EQ((std::array{line->x2, line->y2}), (std::array{5700, 100}));
}

std::string Png(int width, int height, kest::gfx::Argb left, kest::gfx::Argb right) {
  kest::gfx::Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.SetPixel(x, y, x < width / 2 ? left : right);
  std::string png;
  // A failed EXPECT is recorded and the function still returns; ASSERT would not compile in a
  // function that returns a value.
  EXPECT_TRUE(kest::gfx::EncodeImage(b, "image/png", png));
  return png;
}

kest::test::LfxRecord ImageRecord(int32_t x, int32_t y, int32_t w, int32_t h, const std::string& bytes) {
  return kest::test::LfxRecord::Make(kest::test::lfx_code::kImage).Box(x, y, w, h).ImageBytes(bytes);
}

TEST(DrawingImage, PictureStretchesOverTheBoxAndCanBeBinarized) {
  ElementReader read;
  const std::string png = Png(20, 10, 0xFF646464u, 0xFFC8C8C8u);
  auto image = read.As<orvane::DImage>(ImageRecord(1000, 1000, 4000, 2000, png).DataSource("photo"));
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->bitmap, nullptr);
  EXPECT_EQ(image->dataSource, u"photo");
  EXPECT_TRUE(image->HasDataSource());
  const kest::gfx::Bitmap drawn = kest::test::DrawElement(*image, 60, 40, 0.01f);
  EXPECT_EQ(kest::test::InkBounds(drawn), (kest::gfx::Rect{10, 10, 40, 20}));
  EXPECT_EQ(drawn.GetPixel(15, 20), 0xFF646464u);

  // The threshold of 128 lies between the two greys, 0x64 (100) and 0xC8 (200), so the left half
  // turns black and the right half white. The stored bitmap itself is converted, at its own size
  // of 20 x 10.
  auto mono = read.As<orvane::DImage>(ImageRecord(0, 0, 2000, 1000, png).I32(80, 1).I32(84, 128));
  ASSERT_NE(mono->bitmap, nullptr);
  EXPECT_TRUE(mono->binarize);
  EXPECT_EQ(mono->bitmap->GetPixel(2, 2), kest::gfx::kOpaqueBlack);
  EXPECT_EQ(mono->bitmap->GetPixel(18, 2), kOpaqueWhite);
  // Both records carry the same bytes, yet each read adds a bitmap of its own.
  EXPECT_EQ(read.store.bitmaps.size(), 2u);
}

TEST(DrawingImage, UndecodablePictureDrawsOnlyItsFrameAndTheMarkerGoesTopRight) {
  ElementReader read;
  auto broken = read.As<orvane::DImage>(ImageRecord(1000, 1000, 4000, 2000, "not a picture"));
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->bitmap, nullptr);
  EXPECT_EQ(kest::test::InkBounds(kest::test::DrawElement(*broken, 60, 40, 0.01f)).width, 0);
  // The box covers (10, 10) to (50, 30) in pixels, and the frame reaches 4 pixels beyond it on
  // each side.
  EXPECT_EQ(kest::test::InkBounds(kest::test::DrawElement(*broken, 60, 40, 0.01f, true)), (kest::gfx::Rect{6, 6, 48, 28}));

  auto bound = read.As<orvane::DImage>(ImageRecord(0, 0, 10000, 5000, "x").DataSource("photo"));
  kest::gfx::Bitmap marker(16, 16);
  marker.Fill(0xFFFF0000u);
  kest::gfx::Bitmap page(120, 60);
  kest::gfx::Graphics graphics(page);
  bound->Draw(graphics, true, false, false, 0.01f, &marker);
  // The box is 100 pixels wide, so the 16 pixel marker has to begin between x 80 and 90.
  EXPECT_EQ(page.GetPixel(90, 5), 0xFFFF0000u);
  EXPECT_EQ(page.GetPixel(80, 5), kOpaqueWhite);
}

TEST(DrawingImage, KeepingProportionsFollowsThePictureOrTheRatio) {
  ElementReader read;
  auto image = read.As<orvane::DImage>(ImageRecord(0, 0, 1000, 500, Png(200, 100, 0xFF000000u, 0xFF000000u)).U8(92, 1));
  ASSERT_NE(image->bitmap, nullptr);
  ASSERT_TRUE(image->keepRatio);
  const auto drag = [&](int code, int32_t dx, int32_t dy) {
    // Resetting the bounds first keeps each drag independent of the one before.
    image->SetBounds({0, 0, 1000, 500});
    image->DragHandle(orvane::HandleHit{code, 0, 0, image.get(), {0, 0, 1000, 500}}, {0, 0, dx, dy}, false);
    orvane::DRect r;
    image->GetBounds(r);
    return r;
  };
  // The picture is 2:1, so a width of 1000 + 2000 gives a height of 1500.
  EXPECT_EQ(drag(orvane::handle_code::kRight, 2000, 0), (orvane::DRect{0, 0, 3000, 1500}));
  EXPECT_EQ(drag(orvane::handle_code::kTop, 0, -500), (orvane::DRect{-1000, -500, 1000, 500}));  // right edge stays
  EXPECT_EQ(drag(orvane::handle_code::kBottomRight, 1000, 100), (orvane::DRect{0, 0, 2000, 1000}));
  // Both corner drags follow the new width: 500 wide gives 250 high, measured from the fixed
  // corner (1000, 500).
  EXPECT_EQ(drag(orvane::handle_code::kTopLeft, 500, 400), (orvane::DRect{500, 250, 1000, 500}));
  // A ratio from the template, in ten-thousandths, overrides the picture's 2:1, so a height of
  // 1000 gives a width of 4000.
  image->ratio = 40000;  // 4:1 given by the template
  EXPECT_EQ(drag(orvane::handle_code::kBottom, 0, 500), (orvane::DRect{0, 0, 4000, 1000}));
  image->keepRatio = false;
  EXPECT_EQ(drag(orvane::handle_code::kBottom, 0, 500), (orvane::DRect{0, 0, 1000, 1000}));
}

}  // namespace
