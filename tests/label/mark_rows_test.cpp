// Marks written straight into rows against a pixel-by-pixel painting of the same rectangles: bars of
// one pixel to many bytes, on and off byte edges, clipped at every side, overlapping and out of order.

#include <gtest/gtest.h>

#include <algorithm>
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

int64_t Count(const std::vector<std::vector<bool>>& marks) {
  int64_t count = 0;
  for (const auto& row : marks) count += std::count(row.begin(), row.end(), true);
  return count;
}

bool MonoWhite(const Bitmap& mono, int x, int y) { return (mono.Row(y)[x / 8] >> (7 - x % 8)) & 1; }

// Each dark module of the grid's bits as its own rectangle, at the grid's origin.
std::vector<Rect> DarkModules(const BarcodeLib::ModuleBits& from, const BarcodeLib::ModuleRows& grid) {
  std::vector<Rect> modules;
  for (int r = 0; r < from.rows; ++r)
    for (int c = 0; c < from.columns; ++c)
      if ((((from.bits[size_t(r) * from.rowBytes + size_t(c / 8)] >> (7 - c % 8)) & 1) == 0) == from.darkIsClear)
        modules.push_back({grid.origin.x + c * grid.moduleWidth, grid.origin.y + r * grid.moduleHeight,
                           grid.moduleWidth, grid.moduleHeight});
  return modules;
}

// The grid written into a Mono1 bitmap gives the painted marks and their count, its row padding white.
void ExpectModuleRowsPainted(const BarcodeLib::ModuleRows& grid, Point origin,
                             const std::vector<std::vector<bool>>& marks, bool lightOnDark) {
  const int height = int(marks.size()), width = int(marks[0].size());
  Bitmap mono(width, height, PixelFormat::Mono1);
  ASSERT_EQ(orvane::WriteModuleRows(mono, grid, origin, lightOnDark), Count(marks));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(MonoWhite(mono, x, y), marks[size_t(y)][size_t(x)] == lightOnDark) << x << ", " << y;
    for (int x = width; x < mono.Stride() * 8; ++x) ASSERT_TRUE(MonoWhite(mono, x, y)) << x << ", " << y;
  }
}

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
    const int64_t marked = Count(marks);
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

// Grids of modules against each dark module painted as its own rectangle: modules of 1 to 4 pixels,
// grids clipped at every side, runs of equal rows, padding bits of either value, dark as set or clear bits.
TEST(MarkRows, ModuleGridsGiveThePixelsOfTheirModules) {
  std::mt19937 random(20261228);
  const auto between = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int trial = 0; trial < 80; ++trial) {
    const int columns = between(1, 40), rows = between(1, 6);
    const size_t rowBytes = (size_t(columns) + 7) / 8 + size_t(between(0, 2));
    std::vector<uint8_t> bits(rowBytes * size_t(rows));
    for (uint8_t& b : bits) b = static_cast<uint8_t>(between(0, 255));
    // Runs of equal rows, as tall bars make them.
    for (int r = 1; r < rows; ++r)
      if (between(0, 1) == 1) std::memcpy(&bits[size_t(r) * rowBytes], &bits[size_t(r - 1) * rowBytes], rowBytes);
    const BarcodeLib::ModuleBits from{bits.data(), rowBytes, columns, rows, trial % 2 == 1};
    const int moduleWidth = between(1, 4), moduleHeight = between(1, 4);
    BarcodeLib::ModuleRows grid;
    grid.Assign(from, moduleWidth, moduleHeight);
    grid.origin = {between(-6, 6), between(-4, 4)};
    const int width = between(1, columns * moduleWidth + 12), height = between(1, rows * moduleHeight + 6);
    const Point origin{between(-5, 5), between(-3, 3)};
    const auto marks = Painted(DarkModules(from, grid), origin, width, height);
    for (const bool lightOnDark : {false, true}) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << (lightOnDark ? ", light on dark" : ""));
      ASSERT_NO_FATAL_FAILURE(ExpectModuleRowsPainted(grid, origin, marks, lightOnDark));
    }
  }
}

// Modules of every width a byte of modules spreads to, and the widths beyond it, against each dark module
// painted: rows of many bytes starting at every pixel within a byte, clipped at either side.
TEST(MarkRows, ModulesOfEveryWidthGiveThePixelsOfTheirModules) {
  std::mt19937 random(20261229);
  const auto between = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int moduleWidth = 1; moduleWidth <= 10; ++moduleWidth) {
    for (int trial = 0; trial < 24; ++trial) {
      const int columns = between(1, 90), rows = between(1, 3), moduleHeight = between(1, 3);
      const size_t rowBytes = (size_t(columns) + 7) / 8;
      std::vector<uint8_t> bits(rowBytes * size_t(rows));
      for (uint8_t& b : bits) b = static_cast<uint8_t>(between(0, 255));
      const BarcodeLib::ModuleBits from{bits.data(), rowBytes, columns, rows, false};
      BarcodeLib::ModuleRows grid;
      grid.Assign(from, moduleWidth, moduleHeight);
      grid.origin = {between(-20, 20), between(-2, 2)};
      const int width = between(1, columns * moduleWidth + 24), height = between(1, rows * moduleHeight + 2);
      const Point origin{between(-9, 9), between(-1, 1)};
      const auto marks = Painted(DarkModules(from, grid), origin, width, height);
      for (const bool lightOnDark : {false, true}) {
        SCOPED_TRACE(testing::Message() << "module " << moduleWidth << ", trial " << trial
                                        << (lightOnDark ? ", light on dark" : ""));
        ASSERT_NO_FATAL_FAILURE(ExpectModuleRowsPainted(grid, origin, marks, lightOnDark));
      }
    }
  }
}

}  // namespace
