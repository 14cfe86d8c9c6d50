#include <gtest/gtest.h>

#include <memory>

#include "label/page/k_paper.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::gfx::Argb;
using kest::gfx::Bitmap;
using kest::gfx::Graphics;
using kest::gfx::PixelFormat;
using kest::test::LfxTemplate;
using orvane::KPaper;

constexpr Argb kMarker = 0xFF00FF00;  // what the surface held before drawing

std::unique_ptr<KPaper> Loaded(const LfxTemplate& t, int32_t dpi) {
  const std::vector<uint8_t> file = t.Build();
  auto page = std::make_unique<KPaper>();
  EXPECT_TRUE(page->Load(dpi, file.data() + 12, file.size() - 12));
  return page;
}

// Draws the background onto a surface four dots larger than the cell, pre-filled with kMarker.
Bitmap Draw(KPaper& page, bool mono, bool whiteSurround) {
  Bitmap bitmap(page.cellWidthDots + 4, page.cellHeightDots + 4, PixelFormat::Argb32);
  bitmap.Fill(kMarker);
  Graphics graphics(bitmap);
  page.DrawBackground(mono, whiteSurround, 0, graphics);
  EXPECT_EQ(graphics.GetLastStatus(), kest::gfx::Status::Ok);
  return bitmap;
}

// The smallest rectangle holding every pixel of the colour, as {left, top, right, bottom} exclusive.
std::array<int, 4> Extent(const Bitmap& bitmap, Argb color) {
  std::array<int, 4> box{bitmap.Width(), bitmap.Height(), 0, 0};
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.GetPixel(x, y) == color) {
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x + 1);
        box[3] = std::max(box[3], y + 1);
      }
  return box;
}

TEST(KPaperDraw, SquareCellFillsExactlyTheCellAtEachResolution) {
  LfxTemplate t;
  t.Cell(5000, 3000).Background(0x000000FF);
  const std::pair<int32_t, std::array<int, 4>> cases[] = {
      {203, {0, 0, 400, 240}}, {300, {0, 0, 591, 354}}, {600, {0, 0, 1181, 709}}};
  for (const auto& [dpi, extent] : cases) {
    auto page = Loaded(t, dpi);
    const Bitmap bitmap = Draw(*page, false, false);
    EXPECT_EQ(Extent(bitmap, 0xFFFF0000), extent) << dpi;
    // Nothing was cleared around the cell.
    EXPECT_EQ(bitmap.GetPixel(extent[2], 0), kMarker) << dpi;
    EXPECT_EQ(bitmap.GetPixel(0, extent[3]), kMarker) << dpi;
  }
}

TEST(KPaperDraw, RoundedCellClearsTheSurfaceAndStopsTwoDotsEarly) {
  LfxTemplate t;
  t.Cell(2540, 1270).CornerRadius(254).Background(0x00FF0000);  // 100 x 50 dots, radius 10
  auto page = Loaded(t, 100);
  ASSERT_EQ(page->cornerRadiusDots, 10);
  const Argb blue = 0xFF0000FF;

  const Bitmap grey = Draw(*page, false, false);
  EXPECT_EQ(Extent(grey, blue), (std::array<int, 4>{0, 0, 98, 48}));
  EXPECT_EQ(grey.GetPixel(0, 0), 0xFFC0C0C0u);   // a rounded corner shows the cleared surface
  EXPECT_EQ(grey.GetPixel(99, 25), 0xFFC0C0C0u);  // right of the shape
  EXPECT_EQ(grey.GetPixel(103, 53), 0xFFC0C0C0u);  // the whole surface was cleared
  EXPECT_EQ(grey.GetPixel(50, 25), blue);
  EXPECT_EQ(grey.GetPixel(0, 25), blue);
  EXPECT_EQ(grey.GetPixel(50, 0), blue);

  const Bitmap white = Draw(*page, false, true);
  EXPECT_EQ(kest::gfx::AlphaOf(white.GetPixel(0, 0)), 0);  // cleared to transparent
  EXPECT_EQ(white.GetPixel(50, 25), blue);
}

TEST(KPaperDraw, MonoPicksBlackOrWhiteByLuminance) {
  LfxTemplate t;
  t.Cell(254, 254);
  auto page = Loaded(t, 100);
  page->backgroundColor = 0x00808080;  // luminance 128
  EXPECT_EQ(Draw(*page, true, false).GetPixel(5, 5), kest::gfx::kOpaqueWhite);
  page->backgroundColor = 0x007F7F7F;
  EXPECT_EQ(Draw(*page, true, false).GetPixel(5, 5), kest::gfx::kOpaqueBlack);
  EXPECT_EQ(Draw(*page, false, false).GetPixel(5, 5), 0xFF7F7F7Fu);
  page->backgroundColor = 0x000000FF;  // pure red is dark
  EXPECT_EQ(Draw(*page, true, false).GetPixel(5, 5), kest::gfx::kOpaqueBlack);
}

TEST(KPaperDraw, FailedFillLeavesItsStatus) {
  LfxTemplate t;
  t.Cell(254, 254);
  auto page = Loaded(t, 100);
  Bitmap mono(10, 10, PixelFormat::Mono1);  // the drawing layer cannot draw on 1-bit surfaces
  Graphics graphics(mono);
  page->DrawBackground(false, false, 0, graphics);
  EXPECT_NE(graphics.GetLastStatus(), kest::gfx::Status::Ok);
}

}  // namespace
