// A module grid kept as rows of bits: its rectangles, how it moves and when it gives way to them.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "barcode/path/barcode_rects.h"
#include "platform/gfx/matrix.h"

namespace {

using BarcodeLib::BarcodeRects;
using kest::gfx::Matrix;
using kest::gfx::Rect;

// Two rows of 10 modules; dark as clear bits, the padding of each row clear as well (dark if read).
//   row 0: ##..#.###.   row 1: ........##
const uint8_t kBits[] = {0x34, 0x40, 0xFF, 0x00};

void AddGrid(BarcodeRects& marks, int32_t moduleWidth, int32_t moduleHeight) {
  // Tests call this several times on one object, so the earlier rectangles or grid must go before
  // a new grid is added.
  marks.Reset();
  marks.width = 10 * moduleWidth;
  marks.height = 2 * moduleHeight;
  // The grid has 2 bytes to a row, 10 columns and 2 rows, and the last flag says that clear bits
  // are dark.
  marks.AddModules({kBits, 2, 10, 2, true}, moduleWidth, moduleHeight);
}

// Dark runs are listed row by row, left to right: columns 0-1, 4 and 6-8, then 8-9 in the second
// row. Reading the padding bits would stretch that last run from 2 modules to 8.
std::vector<Rect> Runs(int32_t x, int32_t y, int32_t moduleWidth, int32_t moduleHeight) {
  return {{x, y, 2 * moduleWidth, moduleHeight},
          {x + 4 * moduleWidth, y, moduleWidth, moduleHeight},
          {x + 6 * moduleWidth, y, 3 * moduleWidth, moduleHeight},
          {x + 8 * moduleWidth, y + moduleHeight, 2 * moduleWidth, moduleHeight}};
}

TEST(BarcodeRects, KeptGridGivesTheRunsOfItsRows) {
  BarcodeRects marks;
  AddGrid(marks, 3, 2);
  // Modules has to be checked before Rects, because asking for the rectangles ends the grid.
  ASSERT_NE(marks.Modules(), nullptr);
  EXPECT_FALSE(marks.IsEmpty());
  EXPECT_EQ(marks.Rects(), Runs(0, 0, 3, 2));
  EXPECT_EQ(marks.Modules(), nullptr) << "once its rectangles are made, they are the bars";
}

TEST(BarcodeRects, GridMovesByWholePixelsAndGivesWayToAnyOtherTransform) {
  BarcodeRects marks;
  AddGrid(marks, 2, 3);
  Matrix move;
  // A whole-pixel shift only moves the grid's origin, so the bits can be kept.
  move.Translate(7, -4);
  marks.Transform(&move);
  ASSERT_NE(marks.Modules(), nullptr);
  EXPECT_EQ(marks.Modules()->origin, (kest::gfx::Point{7, -4}));
  EXPECT_TRUE(marks.OnWholePixels());
  EXPECT_EQ(marks.Rects(), Runs(7, -4, 2, 3));

  // The Rects call above used up the grid, so each further transform starts from a new one.
  AddGrid(marks, 2, 3);
  Matrix scale;
  // Doubling x turns modules 2 wide into rectangles 4 wide. The grid is given up, yet the edges
  // are still whole pixels.
  scale.Scale(2, 1);
  marks.TransformBars(&scale);
  EXPECT_EQ(marks.Modules(), nullptr);
  EXPECT_TRUE(marks.OnWholePixels());
  EXPECT_EQ(marks.Rects(), Runs(0, 0, 4, 3));

  AddGrid(marks, 2, 3);
  Matrix half;
  half.Translate(0.5f, 0);
  marks.Transform(&half);
  EXPECT_EQ(marks.Modules(), nullptr);
  EXPECT_FALSE(marks.OnWholePixels());
}

TEST(BarcodeRects, BarsAddedAfterTheGridFollowItsRectangles) {
  BarcodeRects marks;
  AddGrid(marks, 1, 1);
  // Adding a bar is enough to turn the grid into rectangles: Modules is already null before Rects
  // is called. The grid's runs come first and the new bar last.
  marks.AddBar({20, 0, 1, 1});
  std::vector<Rect> expected = Runs(0, 0, 1, 1);
  expected.push_back({20, 0, 1, 1});
  EXPECT_EQ(marks.Modules(), nullptr);
  EXPECT_EQ(marks.Rects(), expected);
}

TEST(BarcodeRects, BandsOfEqualRowsGiveEachRunOnceAsTallAsTheBand) {
  // Five rows: #.#. twice, then ###. twice, then #.#. again.
  const uint8_t bits[] = {0xA0, 0xA0, 0xE0, 0xE0, 0xA0};
  BarcodeRects marks;
  marks.width = 8;
  marks.height = 15;
  // Modules are 2 x 3 and set bits are dark. Rows 0-1 make one band 6 high with runs at x = 0 and
  // 4, rows 2-3 one run 6 wide at y = 6. Row 4 looks like the first band but does not adjoin it,
  // so it gets rectangles of its own, 3 high at y = 12.
  marks.AddModules({bits, 1, 4, 5, false}, 2, 3);
  const std::vector<Rect> expected{{0, 0, 2, 6}, {4, 0, 2, 6}, {0, 6, 6, 6}, {0, 12, 2, 3}, {4, 12, 2, 3}};
  EXPECT_EQ(marks.Rects(), expected);
}

}  // namespace
