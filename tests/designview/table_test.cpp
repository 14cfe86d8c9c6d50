/*
 * Checks the table element from its record through drawing to resizing. TableRecord supplies
 * position, row heights, column widths, cells, stroke width and dash style, and the reader turns
 * them into a DTable. Drawing is probed pixel by pixel along the places where frame and inner
 * lines should be. Handles and dividers are found with HitTestHandle and moved with DragHandle,
 * and the last test works out by hand how DistributeLength shares a length.
 */
#include <gtest/gtest.h>

#include "designview/table/d_table.h"
#include "designview/table/table_layout_snapshot.h"
#include "tests/designview/drawing_fixture.h"

namespace {

using kest::gfx::kOpaqueWhite;
using kest::test::ElementReader;
using kest::test::LfxTableCell;
using kest::test::TableRecord;
using orvane::DRect;
using orvane::DTable;
using orvane::HandleHit;

bool Ink(const kest::gfx::Bitmap& b, int x, int y) { return b.GetPixel(x, y) != kOpaqueWhite; }

TEST(DrawingTable, ReadsSizesAndCellsAndRulesOnlyWhereCellsAsk) {
  ElementReader read;
  // Two rows of 20 and 30 pixels, three columns of 40 at zoom 0.01; the middle cell of the first
  // row has no line under it.
  std::vector<LfxTableCell> cells(6);
  // Cells are stored row by row, so index 1 is row 0, column 1.
  cells[1].bottomBorder = 0;
  auto table = read.As<DTable>(TableRecord(1000, 1000, {2000, 3000}, {4000, 4000, 4000}, cells, 100));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowHeights, (std::vector<int32_t>{2000, 3000}));
  EXPECT_EQ(table->columnWidths, (std::vector<int32_t>{4000, 4000, 4000}));
  EXPECT_EQ(table->cells[0][1].bottomLine, 0);
  DRect b;
  table->GetBounds(b);
  // The far edges are the origin plus the sums: 1000 + 3 x 4000 = 13000 and 1000 + 2000 + 3000 =
  // 6000.
  EXPECT_EQ(b, (DRect{1000, 1000, 13000, 6000}));
  // Smoothing is off so that probing a single pixel gives a clear answer. The row line lies at y =
  // 30 and the column lines at x = 50 and 90.
  const kest::gfx::Bitmap drawn = kest::test::DrawElement(*table, 150, 80, 0.01f, false, kest::gfx::SmoothingMode::None);
  EXPECT_TRUE(Ink(drawn, 30, 30));   // under cell (0, 0)
  EXPECT_FALSE(Ink(drawn, 70, 30));  // the gap under cell (0, 1)
  EXPECT_TRUE(Ink(drawn, 110, 30));
  EXPECT_TRUE(Ink(drawn, 50, 20));   // right of (0, 0)
  EXPECT_TRUE(Ink(drawn, 90, 45));   // right of (1, 1)
  EXPECT_FALSE(Ink(drawn, 30, 45));
}

TEST(DrawingTable, OneRowOrColumnHasNoInnerLinesThatWay) {
  ElementReader read;
  auto row = read.As<DTable>(TableRecord(1000, 1000, {3000}, {4000, 4000}, {}, 100));
  const kest::gfx::Bitmap a = kest::test::DrawElement(*row, 120, 60, 0.01f, false, kest::gfx::SmoothingMode::None);
  EXPECT_TRUE(Ink(a, 50, 25));  // the column line
  // The frame lies at y = 10 and 40; the scan stays two pixels clear of it so that only an inner
  // line could be found.
  for (int y = 12; y < 38; ++y) EXPECT_FALSE(Ink(a, 30, y)) << y;  // no row line, bottomLine 1 or not

  auto column = read.As<DTable>(TableRecord(1000, 1000, {2000, 2000}, {6000}, {}, 100));
  const kest::gfx::Bitmap c = kest::test::DrawElement(*column, 120, 60, 0.01f, false, kest::gfx::SmoothingMode::None);
  EXPECT_TRUE(Ink(c, 40, 30));  // the row line
  for (int x = 12; x < 68; ++x) EXPECT_FALSE(Ink(c, x, 20)) << x;  // no column line

  // With no rows there are no cells either, although a column is given.
  auto empty = read.As<DTable>(TableRecord(1000, 1000, {}, {4000}, {}, 100));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->TotalHeight(), 0);
  EXPECT_TRUE(empty->cells.empty());
}

TEST(DrawingTable, DashedTablesDashFrameAndInnerLines) {
  ElementReader read;
  auto table = read.As<DTable>(TableRecord(1000, 1000, {3000, 3000}, {20000}, {}, 100, 3));
  EXPECT_EQ(table->dashStyle, 3);
  const kest::gfx::Bitmap drawn = kest::test::DrawElement(*table, 220, 80, 0.01f, false, kest::gfx::SmoothingMode::None);
  int gapsTop = 0, gapsInner = 0;
  // The vertical frame lines at x = 10 and 210 are left out of the scan. The row y = 10 is the top
  // frame and y = 40 the line between the two rows; a solid line would give no gaps at all.
  for (int x = 12; x < 208; ++x) {
    gapsTop += Ink(drawn, x, 10) ? 0 : 1;
    gapsInner += Ink(drawn, x, 40) ? 0 : 1;
  }
  EXPECT_GT(gapsTop, 20);
  EXPECT_GT(gapsInner, 20);
}

TEST(DrawingTable, ConstrainedResizeScalesEveryColumnFreeResizeOnlyTheOuterOne) {
  ElementReader read;
  auto table = read.As<DTable>(TableRecord(0, 0, {1000, 1000}, {1000, 2000, 1001}));
  HandleHit hit;
  ASSERT_TRUE(table->HitTestHandle({4001, 1000}, hit, 1.0f, true));  // right middle, snapshot taken
  EXPECT_EQ(hit.code, orvane::handle_code::kRight);
  // The width goes from 4001 to 8002, a factor of 2, so the first two columns become 2000 and 4000
  // and the last gets 8002 - 6000 = 2002.
  table->DragHandle(hit, {4001, 0, 4001, 0}, true);
  EXPECT_EQ(table->columnWidths, (std::vector<int32_t>{2000, 4000, 2002}));  // the last takes the rest
  EXPECT_EQ(table->TotalWidth(), 8002);

  auto free = read.As<DTable>(TableRecord(0, 0, {1000, 1000}, {1000, 2000, 1000}));
  free->DragHandle(HandleHit{orvane::handle_code::kRight, 0, 0, free.get(), {0, 0, 4000, 2000}}, {500, 0, 500, 0}, false);
  EXPECT_EQ(free->columnWidths, (std::vector<int32_t>{1000, 2000, 1500}));
  // The top-left handle keeps the bottom-right corner.
  free->DragHandle(HandleHit{orvane::handle_code::kTopLeft, 0, 0, free.get(), {0, 0, 4500, 2000}}, {300, 200, 300, 200},
                   false);
  // This drag starts from the widths the previous one left. The first column gives up 300 and the
  // first row 200, and the origin moves by as much: 300 + 700 + 2000 + 1500 is still 4500.
  EXPECT_EQ(free->columnWidths[0], 700);
  EXPECT_EQ(free->rowHeights[0], 800);
  EXPECT_EQ((std::array{free->x, free->y}), (std::array{300, 200}));
}

TEST(DrawingTable, DividersAreHitAndMoveBetweenTheirNeighbours) {
  ElementReader read;
  read.paper.dpi = 254;  // 2 pixels at zoom 1 are 20 units, plus the stroke width 20
  auto table = read.As<DTable>(TableRecord(0, 0, {1000, 1000, 1000}, {1000, 2000}));
  HandleHit hit;
  // The tolerance is 20 + 20 = 40 units: 35 below the divider at 2000 is a hit, and so is exactly
  // 40 left of the one at 1000 further down. (1500, 1500) is 500 from the nearest divider.
  ASSERT_TRUE(table->HitTestHandle({500, 2035}, hit, 1.0f, false));
  EXPECT_EQ(hit.code, orvane::handle_code::kRowDivider);
  EXPECT_EQ(hit.secondIndex, 2);
  ASSERT_TRUE(table->HitTestHandle({960, 2500}, hit, 1.0f, false));
  EXPECT_EQ(hit.code, orvane::handle_code::kColumnDivider);
  EXPECT_EQ(hit.index, 1);
  EXPECT_FALSE(table->HitTestHandle({1500, 1500}, hit, 1.0f, false));

  // Free: past the neighbouring divider the two columns stay within their common sum.
  table->DragHandle(HandleHit{orvane::handle_code::kColumnDivider, 1, 0, table.get(), {0, 0, 3000, 3000}},
                    {2500, 0, 2500, 0}, false);
  // 1000 + 2500 would be 3500, more than the two columns share, so the left one stops at 3000 and
  // the right one at 0. The next drag starts from there.
  EXPECT_EQ(table->columnWidths, (std::vector<int32_t>{3000, 0}));
  table->DragHandle(HandleHit{orvane::handle_code::kColumnDivider, 1, 0, table.get(), {0, 0, 3000, 3000}},
                    {-5000, 0, -5000, 0}, false);
  EXPECT_EQ(table->columnWidths, (std::vector<int32_t>{0, 3000}));
  // Constrained: only the row above the divider changes, so the table grows.
  table->DragHandle(HandleHit{orvane::handle_code::kRowDivider, 0, 2, table.get(), {0, 0, 3000, 3000}},
                    {0, 400, 0, 400}, true);
  // The second index 2 names the divider below the second row, so row 1 grows by 400 and the total
  // from 3000 to 3400.
  EXPECT_EQ(table->rowHeights, (std::vector<int32_t>{1000, 1400, 1000}));
}

TEST(DrawingTable, DistributingALengthAddsUpToIt) {
  std::vector<int32_t> target(3);
  // The arguments after the target are the weights, their sum and the length to share. Each share
  // is 100 x 1 / 3 = 33, and the last entry takes what is left, 34.
  orvane::DistributeLength(target, {1, 1, 1}, 3, 100);
  EXPECT_EQ(target, (std::vector<int32_t>{33, 33, 34}));
  // A weight sum of zero must not be divided by; the length is then shared evenly.
  orvane::DistributeLength(target, {0, 0, 0}, 0, 10);
  EXPECT_EQ(target, (std::vector<int32_t>{3, 3, 4}));
  orvane::DistributeLength(target, {5, 5, 5}, 15, 0);
  EXPECT_EQ(target, (std::vector<int32_t>{0, 0, 0}));
  orvane::DistributeLength(target, {900, 50, 50}, 1000, 10);
  // Shares are rounded, not cut: 50 x 10 / 1000 = 0.5 becomes 1, which leaves 10 - 9 - 1 = 0 for
  // the last.
  EXPECT_EQ(target, (std::vector<int32_t>{9, 1, 0}));
  target = {7, 7};
  orvane::DistributeLength(target, {1, 2, 3}, 6, 60);  // another count: nothing
  EXPECT_EQ(target, (std::vector<int32_t>{7, 7}));
}

}  // namespace
