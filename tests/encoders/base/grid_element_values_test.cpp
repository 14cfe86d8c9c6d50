// A grid reaches the encoders as its own picture, or only the part of it a window chooses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "label/encoders/base/element_values.h"
#include "label/grid/k_grid.h"
#include "tests/support/lfx_builder.h"

namespace {

TEST(GridElementValues, AWindowRendersItsPartOfTheWholePicture) {
  kest::test::LfxFont font;
  font.height = 200;
  // At 254 dpi: 400 dots wide, a header and 20 rows of 30 dots.
  const std::vector<uint8_t> bytes = kest::test::LfxRecord::Make(kest::test::lfx_code::kDataGrid)
                                         .Box(1000, 2000, 4000, 300)
                                         .I32(24, 1)
                                         .I32(28, -1)
                                         .I32(32, 20)
                                         .Font(font)
                                         .Bytes();
  orvane::KGrid grid(254, bytes.data(), bytes.size());
  const std::string columns = R"([{"Name":"Item","Value":"","DataSource":"name","Align":0,"Weight":1}])";
  grid.LoadColumns(columns.data(), columns.size());
  std::string rows = "[";
  for (int i = 0; i < 20; ++i) rows += std::string(i ? "," : "") + "{\"name\":\"W" + std::to_string(i) + "\"}";
  rows += "]";
  grid.SetData(rows, Json::Value(), nullptr);

  orvane::ElementBitmap whole;
  ASSERT_TRUE(orvane::RenderElement(grid, whole));
  // The grid's 630 dots and room for its lines of 2 dots above and below.
  ASSERT_EQ(whole.position, (kest::gfx::Point{-4, -4}));
  ASSERT_EQ(whole.bitmap.Height(), 638);
  const kest::gfx::Rect part{50, 90, 300, 120};
  orvane::ElementBitmap windowed;
  const orvane::CanvasWindowSource windows = [&](kest::gfx::Point anchor, int32_t rotation) -> orvane::CanvasWindow {
    EXPECT_EQ(anchor, (kest::gfx::Point{100, 200}));
    EXPECT_EQ(rotation, 0);
    return [&](const kest::gfx::Rect&) { return part; };
  };
  ASSERT_TRUE(orvane::RenderElement(grid, windowed, windows));
  EXPECT_EQ(windowed.anchor, whole.anchor);
  EXPECT_EQ(windowed.position, (kest::gfx::Point{46, 86}));
  ASSERT_EQ(windowed.bitmap.Width(), part.width);
  ASSERT_EQ(windowed.bitmap.Height(), part.height);
  int differing = 0, dark = 0;
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) {
      const int shade = kest::gfx::Luminance(windowed.bitmap.GetPixel(x, y));
      // Smoothing at the part's edge may round a level apart.
      differing += std::abs(shade - kest::gfx::Luminance(whole.bitmap.GetPixel(part.x + x, part.y + y))) > 2;
      dark += shade < 128;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(dark, 100);
}

}  // namespace
