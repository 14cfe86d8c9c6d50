// Marks written straight into rows against a pixel-by-pixel painting of the same rectangles: bars of
// one pixel to many bytes, on and off byte edges, clipped at every side, overlapping and out of order.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "label/barcode/mark_rows.h"
#include "platform/gfx/bitmap.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;
using kest::gfx::Point;
using kest::gfx::Rect;

// The pixels the rectangles (moved by -origin) cover, row by row.
std::vector<std::vector<bool>> Painted(const std::vector<Rect>& rects, Point origin, int width, int height) {
  std::vector<std::vector<bool>> marks(static_cast<size_t>(height), std::vector<bool>(static_cast<size_t>(width)));
  for (const Rect& r : rects)
    for (int y = r.y - origin.y; y < r.y + r.height - origin.y; ++y)
      for (int x = r.x - origin.x; x < r.x + r.width - origin.x; ++x)
        if (x >= 0 && y >= 0 && x < width && y < height) marks[size_t(y)][size_t(x)] = true;
  return marks;
}

bool MonoWhite(const Bitmap& mono, int x, int y) { return (mono.Row(y)[x / 8] >> (7 - x % 8)) & 1; }

TEST(MarkRows, EveryPixelAndTheMarkCountAreThoseOfThePaintedRectangles) {
  std::mt19937 random(20261227);
  const auto between = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int trial = 0; trial < 60; ++trial) {
    const int width = between(1, 70), height = between(1, 12);
    const Point origin{between(-5, 5), between(-3, 3)};
    std::vector<Rect> rects;
    for (int n = between(0, 14); n > 0; --n)
      rects.push_back({between(-10, width + 5), between(-4, height + 2), between(0, 40), between(0, 9)});
    const auto marks = Painted(rects, origin, width, height);
    int64_t marked = 0;
    for (const auto& row : marks)
      for (const bool m : row) marked += m ? 1 : 0;
    for (const bool lightOnDark : {false, true}) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << (lightOnDark ? ", light on dark" : ""));
      Bitmap mono(width, height, PixelFormat::Mono1);
      Bitmap colour(width, height, PixelFormat::Rgb24);
      ASSERT_EQ(orvane::WriteMarkRows(mono, rects, origin, lightOnDark), marked);
      ASSERT_EQ(orvane::WriteMarkRows(colour, rects, origin, lightOnDark), marked);
      const uint32_t markArgb = lightOnDark ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack;
      const uint32_t ground = lightOnDark ? kest::gfx::kOpaqueBlack : kest::gfx::kOpaqueWhite;
      for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(colour.Row(y));
        for (int x = 0; x < width; ++x) {
          const bool mark = marks[size_t(y)][size_t(x)];
          ASSERT_EQ(MonoWhite(mono, x, y), mark == lightOnDark) << x << ", " << y;
          ASSERT_EQ(pixels[x], mark ? markArgb : ground) << x << ", " << y;
        }
        // The padding of a 1-bit row stays white.
        for (int x = width; x < mono.Stride() * 8; ++x) ASSERT_TRUE(MonoWhite(mono, x, y)) << x << ", " << y;
      }
    }
  }
}

}  // namespace
