#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "designview/path/d_path.h"
#include "designview/path/d_word_art.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/pen.h"
#include "tests/designview/drawing_fixture.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::Rect;
using kest::test::LfxRecord;
using orvane::DPath;
using orvane::DWordArt;
using namespace kest::test::lfx_code;

LfxRecord WordArt(int32_t shape, const std::string& text, int32_t fontWidth = 10000, int32_t arcStep = 20) {
  kest::test::LfxFont font;
  font.height = 400;
  font.width = fontWidth;
  return LfxRecord::Make(kWordArt).I32(4, shape).Box(500, 500, 3000, 1500).I32(32, arcStep).I32(36, 10).Font(font)
      .Tails({text});
}

// Dark pixels in a column (x) or in a square window about a point.
int DarkInColumn(const Bitmap& b, int x) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y) n += kest::gfx::testing::IsDark(b, x, y) ? 1 : 0;
  return n;
}

bool DarkNear(const Bitmap& b, double cx, double cy, int half) {
  for (int y = int(cy) - half; y <= int(cy) + half; ++y)
    for (int x = int(cx) - half; x <= int(cx) + half; ++x)
      if (x >= 0 && y >= 0 && x < b.Width() && y < b.Height() && kest::gfx::testing::IsDark(b, x, y)) return true;
  return false;
}

TEST(DrawingWordArt, EveryShapeInksInsideItsBoxAtEveryZoom) {
  for (int32_t shape = 0; shape <= 8; ++shape) {
    for (float zoom : {0.1f, 0.2f}) {
      SCOPED_TRACE(testing::Message() << "shape " << shape << " zoom " << zoom);
      kest::test::ElementReader read;
      auto art = read.As<DWordArt>(WordArt(shape, "Kest 艺术"));
      ASSERT_NE(art, nullptr);
      const Bitmap b = kest::test::DrawElement(*art, int(4000 * zoom), int(2500 * zoom), zoom);
      const Rect ink = kest::test::InkBounds(b);
      ASSERT_GT(ink.width, 0);
      EXPECT_GE(ink.x, 500 * zoom - 2);
      EXPECT_GE(ink.y, 500 * zoom - 2);
      EXPECT_LE(ink.Right(), 3500 * zoom + 2);
      EXPECT_LE(ink.Bottom(), 2000 * zoom + 2);
      // The shapes that stretch the whole text span the box's width.
      if (shape != 1 && shape != 6 && shape != 7) {
        EXPECT_NEAR(ink.width, 3000 * zoom, 3);
      }
    }
  }
}

TEST(DrawingWordArt, ArcPlacesTheMiddleCharacterOnTopAndTheOthersByTheStep) {
  const float zoom = 0.2f;
  // Centres on the ellipse: rx = (W - em) / 2, ry = (H - em) / 2 about the box's centre.
  const double cx = 2000 * zoom, cy = 1250 * zoom, em = 400 * zoom;
  const double rx = (3000 * zoom - em) / 2, ry = (1500 * zoom - em) / 2;
  const auto at = [&](double degrees) {
    const double a = degrees * 3.14159 / 180;
    return std::pair<double, double>{cx + rx * std::sin(a), cy - ry * std::cos(a)};
  };
  struct Case {
    const char* text;
    double angles[4];
    int count;
  };
  for (const Case& c : {Case{"XIX", {-20, 0, 20}, 3}, Case{"XIIX", {-30, -10, 10, 30}, 4}}) {
    SCOPED_TRACE(c.text);
    kest::test::ElementReader read;
    auto art = read.As<DWordArt>(WordArt(1, c.text));
    ASSERT_NE(art, nullptr);
    const Bitmap b = kest::test::DrawElement(*art, 800, 500, zoom);
    for (int i = 0; i < c.count; ++i) {
      const auto [x, y] = at(c.angles[i]);
      EXPECT_TRUE(DarkNear(b, x, y, 8)) << i;
    }
    // Nothing between the glyphs and the centre of the ellipse.
    EXPECT_FALSE(DarkNear(b, cx, cy, 40));
  }
}

TEST(DrawingWordArt, ArcGlyphsTakeTheFontWidthAndBulgeHalvesTheEnds) {
  const float zoom = 0.2f;
  const auto inkWidth = [&](int32_t fontWidth) {
    kest::test::ElementReader read;
    auto art = read.As<DWordArt>(WordArt(1, "W", fontWidth));
    return kest::test::InkBounds(kest::test::DrawElement(*art, 800, 500, zoom)).width;
  };
  const int full = inkWidth(10000);
  EXPECT_EQ(inkWidth(0), full);
  EXPECT_NEAR(inkWidth(5000), full / 2.0, 2);

  kest::test::ElementReader read;
  auto bulge = read.As<DWordArt>(WordArt(4, "HHHHHHH"));
  ASSERT_NE(bulge, nullptr);
  const Bitmap b = kest::test::DrawElement(*bulge, 800, 500, zoom);
  const Rect ink = kest::test::InkBounds(b);
  const int middle = DarkInColumn(b, ink.x + ink.width / 2);
  int ends = 0;
  for (int x = ink.x; x < ink.x + 3; ++x) ends = std::max(ends, DarkInColumn(b, x));
  EXPECT_NEAR(ink.height, 1500 * zoom, 2);
  EXPECT_LT(ends, 0.6 * ink.height);
  EXPECT_GT(middle, 0.0);
}

TEST(DrawingWordArt, OutlinesWithThePenWidthAtTheZoomAndEmptyTextDrawsNothing) {
  kest::test::ElementReader read;
  auto art = read.As<DWordArt>(WordArt(0, "I").U8(1, 1).I32(36, 10));
  ASSERT_NE(art, nullptr);
  const float zoom = 0.5f;
  const Bitmap b = kest::test::DrawElement(*art, 2000, 1100, zoom, false, kest::gfx::SmoothingMode::None);
  // The "I" stretched over the box is a rectangle outlined 5 pixels wide: its middle stays white.
  const int midY = 1250 / 2;
  int first = 200;
  while (first < 300 && !kest::gfx::testing::IsDark(b, first, midY)) ++first;
  int run = 0;
  for (int x = first; x < 300 && kest::gfx::testing::IsDark(b, x, midY); ++x) ++run;
  EXPECT_NEAR(first, 250 - 2.5, 1);
  EXPECT_NEAR(run, 5, 1);
  EXPECT_FALSE(kest::gfx::testing::IsDark(b, 1000, midY));

  art->text.clear();
  EXPECT_EQ(kest::test::InkBounds(kest::test::DrawElement(*art, 2000, 1100, zoom, true)).width, 0);
  // A face that is not installed draws no glyphs, only the frame.
  art->text.assign(1, u'I');
  const std::u16string missing = u"No Such Face";
  art->font.faceName.fill(0);
  missing.copy(art->font.faceName.data(), missing.size());
  EXPECT_EQ(kest::test::InkBounds(kest::test::DrawElement(*art, 2000, 1100, zoom)).width, 0);
}

LfxRecord Square(float from, int32_t width, int32_t height) {
  const float to = from + 100;
  return LfxRecord::Make(kPath).Box(1000, 1000, width, height).I32(24, 0x000000)
      .Points({{0, from, from}, {1, to, from}, {1, to, to}, {0x81, from, to}});
}

TEST(DrawingPath, FigureStretchesByItsBoundsWithoutLosingItsOffset) {
  kest::test::ElementReader read;
  const float zoom = 0.1f;
  // Stored from (0, 0): the figure fills the box.
  auto atZero = read.As<DPath>(Square(0, 1000, 500));
  ASSERT_NE(atZero, nullptr);
  EXPECT_EQ(read.store.paths.size(), 1u);
  Rect ink = kest::test::InkBounds(kest::test::DrawElement(*atZero, 400, 400, zoom));
  EXPECT_EQ(ink, (Rect{100, 100, 100, 50}));
  // Stored from (100, 100): shifted by that offset times the scale.
  auto shifted = read.As<DPath>(Square(100, 1000, 500));
  ink = kest::test::InkBounds(kest::test::DrawElement(*shifted, 400, 400, zoom));
  EXPECT_EQ(ink, (Rect{200, 150, 100, 50}));
  // A figure or a box without extent draws nothing.
  auto flat = read.As<DPath>(LfxRecord::Make(kPath).Box(1000, 1000, 1000, 500).Points({{0, 0, 5}, {1, 100, 5}}));
  EXPECT_EQ(kest::test::InkBounds(kest::test::DrawElement(*flat, 400, 400, zoom)).width, 0);
  auto empty = read.As<DPath>(Square(0, 0, 500));
  EXPECT_EQ(kest::test::InkBounds(kest::test::DrawElement(*empty, 400, 400, zoom)).width, 0);
  auto unfilled = read.As<DPath>(Square(0, 1000, 500).I32(24, -1));
  EXPECT_EQ(kest::test::InkBounds(kest::test::DrawElement(*unfilled, 400, 400, zoom)).width, 0);
  // A record without points is skipped.
  EXPECT_EQ(read.As<DPath>(LfxRecord::Make(kPath).Box(0, 0, 10, 10)), nullptr);
}

// A figure turned a quarter about its centre, as it prints: a 1000 x 600 box at (1000, 1000) stands
// 600 wide and 1000 high about (1500, 1300).
TEST(DrawingPath, TurnsAboutItsCentreInBoundsHitTestsAndHandles) {
  kest::test::ElementReader read;
  auto path = read.As<DPath>(Square(0, 1000, 600).Rotation(90));
  ASSERT_NE(path, nullptr);
  orvane::DRect turned;
  path->GetRotatedBounds(turned);
  EXPECT_EQ(turned, (orvane::DRect{1200, 800, 1800, 1800}));
  EXPECT_TRUE(path->HitTest({1250, 850}));
  EXPECT_TRUE(path->HitTest({1750, 1750}));
  EXPECT_FALSE(path->HitTest({700, 1500}));  // inside the box turned about its corner
  EXPECT_FALSE(path->HitTest({1500, 1850}));

  // The handles lie on the turned box: its top-left corner lands at the top-right.
  orvane::HandleHit hit;
  ASSERT_TRUE(path->HitTestHandle({1800, 800}, hit, 1.0f, false));
  EXPECT_EQ(hit.code, orvane::handle_code::kTopLeft);
  EXPECT_FALSE(path->HitTestHandle({1000, 1000}, hit, 1.0f, false));
  kest::gfx::Pen pen(kest::gfx::kOpaqueBlack, 1);
  kest::gfx::SolidBrush brush(kest::gfx::kOpaqueBlack);
  Bitmap handles(400, 400);
  {
    kest::gfx::Graphics graphics(handles);
    path->DrawHandles(graphics, pen, brush, 0.1f);
  }
  // Circles of radius 4 about the turned box (120, 80)-(180, 180) at zoom 0.1.
  const Rect ink = kest::test::InkBounds(handles);
  EXPECT_NEAR(ink.x + ink.width / 2.0, 150, 1);
  EXPECT_NEAR(ink.y + ink.height / 2.0, 130, 1);
  EXPECT_NEAR(ink.width, 60 + 9, 2);
  EXPECT_NEAR(ink.height, 100 + 9, 2);

  // Drawn filling the turned box.
  EXPECT_EQ(kest::test::InkBounds(kest::test::DrawElement(*path, 400, 400, 0.1f)), (Rect{120, 80, 60, 100}));

  // Dragging the bottom-right handle (on screen the bottom-left) keeps the opposite corner in place.
  ASSERT_TRUE(path->HitTestHandle({1200, 1800}, hit, 1.0f, false));
  ASSERT_EQ(hit.code, orvane::handle_code::kBottomRight);
  path->DragHandle(hit, orvane::DragMove{0, 0, -200, 400}, false);
  path->GetRotatedBounds(turned);
  EXPECT_EQ(turned, (orvane::DRect{1000, 800, 1800, 2200}));
}

}  // namespace
