/*
 * Checks the row-wise luminance code against the per-pixel formula kest::gfx::Luminance. One test
 * sends all 2^24 opaque colours through ReadLuminanceRow; the other builds a small bitmap of runs
 * and repeated rows and compares both the rows and the histogram that LuminanceRows makes of it.
 */
#include "label/picture/luminance_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace orvane {
namespace {

using kest::gfx::Argb;
using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;

// Rgb24 pixels take four bytes here, hence the step of 4 * x.
void PutWord(Bitmap& b, int x, int y, Argb word) { std::memcpy(b.Row(y) + 4 * x, &word, sizeof word); }

TEST(LuminanceRows, EveryOpaqueColourHasTheLuminanceOfItsFormula) {
  constexpr int kWidth = 4096, kHeight = 16;
  Bitmap b(kWidth, kHeight, PixelFormat::Rgb24);
  std::vector<uint8_t> row;
  int wrong = 0;
  // One bitmap holds 4096 * 16 = 65536 colours, so 256 rounds cover them all.
  for (uint32_t first = 0; first < (1u << 24); first += kWidth * kHeight) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) PutWord(b, x, y, 0xFF000000u | (first + uint32_t(y * kWidth + x)));
    for (int y = 0; y < kHeight; ++y) {
      ReadLuminanceRow(b, y, row);
      for (int x = 0; x < kWidth; ++x) wrong += row[x] != kest::gfx::Luminance(b.GetPixel(x, y)) ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Runs of every length across block edges, rows that repeat and return, a width no multiple of 8:
// each pixel's luminance and the histogram against a count of the formula's values.
TEST(LuminanceRows, RunsRepeatsAndTailsKeepEveryPixelAndCount) {
  const Argb colours[] = {0xFFFFFFFF, 0xFF000000, 0xFF808080, 0xFF1E90FF, 0xFFFFFFFE, 0xFF7F7F7F};
  constexpr int kWidth = 61;
  // Equal numbers give identical rows. Row 5 returns to kind 0 but follows kind 1, so it does not
  // count as a repeat of the row above.
  const int rowKind[] = {0, 0, 1, 1, 1, 0, 2, 2, 3};
  Bitmap b(kWidth, 9, PixelFormat::Rgb24);
  Histogram expected = MakeHistogram();
  for (int y = 0; y < 9; ++y) {
    int x = 0, run = 1 + rowKind[y], colour = rowKind[y];
    while (x < kWidth) {
      for (int i = 0; i < run && x < kWidth; ++i, ++x) {
        PutWord(b, x, y, colours[colour % 6]);
        ++expected[kest::gfx::Luminance(colours[colour % 6])];
      }
      // Kind 0 runs 1, 4, 7, 10, 13, 16 and is cut at 10; kind 3 starts with 4 and goes on in
      // eights, so its runs straddle the blocks of 8.
      run = rowKind[y] == 3 ? 8 : run % 19 + 3;
      ++colour;
    }
  }
  const LuminanceRows rows(b);
  EXPECT_EQ(rows.Counts(), expected);
  EXPECT_TRUE(rows.RepeatsAbove(1));
  EXPECT_FALSE(rows.RepeatsAbove(5));
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(rows.Row(y)[x], kest::gfx::Luminance(b.GetPixel(x, y))) << x << "," << y;
}

}  // namespace
}  // namespace orvane
