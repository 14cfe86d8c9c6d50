// Cells of a sheet and the printer language table.

#include "engine/print/sheet_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "label/page/k_paper.h"
#include "tests/engine/test_json.h"

namespace {

using orvane::CellPlacement;
using orvane::KPaper;
using orvane::PlaceRecords;
using orvane::SheetShape;
using orvane::testing::Parse;

// Sets the dot fields directly, so no template or resolution is involved. Cells repeat every 300 +
// 16 = 316 dots across and 200 + 8 = 208 dots down, from (10, 20).
void Sheet(KPaper& paper, int32_t columns, int32_t rows) {
  paper.columns = columns;
  paper.rows = rows;
  paper.cellWidthDots = 300;
  paper.cellHeightDots = 200;
  paper.columnGapDots = 16;
  paper.rowGapDots = 8;
  paper.leftMarginDots = 10;
  paper.topMarginDots = 20;
}

std::vector<std::pair<int32_t, int32_t>> Origins(const std::vector<CellPlacement>& cells) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const CellPlacement& c : cells) out.emplace_back(c.x, c.y);
  return out;
}

// Eight records meet 2 x 3 = 6 cells, so the last two are left out without an error. The third
// record opens the second row at y = 20 + 208 = 228.
TEST(SheetLayout, ArraysFillCellsRowByRowUpToTheCellCount) {
  KPaper paper;
  Sheet(paper, 2, 3);
  Json::Value data = Parse("[{}, {}, {}, {}, {}, {}, {}, {}]");
  std::vector<CellPlacement> cells;
  ASSERT_EQ(PlaceRecords(paper, data, cells), SheetShape::kOk);
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(Origins(cells), (std::vector<P>{{10, 20}, {326, 20}, {10, 228}, {326, 228}, {10, 436}, {326, 436}}));
  // A placement points into the parsed data and holds no copy, so the data must outlive the cells.
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].record, &data[Json::ArrayIndex(i)]);

  Json::Value two = Parse("[{}, 5]");
  // The vector still holds six cells; the call replaces them. The number 5 gets a cell too, since
  // array items are not checked for being objects.
  ASSERT_EQ(PlaceRecords(paper, two, cells), SheetShape::kOk);
  EXPECT_EQ(Origins(cells), (std::vector<P>{{10, 20}, {326, 20}}));
  EXPECT_EQ(*cells[1].record, Json::Value(5));
}

TEST(SheetLayout, DataShapesOfSingleAndMultiLabelSheets) {
  struct Case {
    int32_t columns, rows;
    const char* data;
    SheetShape shape;
    size_t cells;
  };
  // Counts of 0 and -3 act as one label. Null fills the cell of a single label but no cell of a
  // larger sheet, and a lone object on a larger sheet takes the first cell.
  for (const Case& c : {Case{1, 1, "null", SheetShape::kOk, 1}, Case{1, 1, "{}", SheetShape::kOk, 1},
                        Case{0, -3, "{}", SheetShape::kOk, 1}, Case{1, 1, "[1, 2]", SheetShape::kNotObject, 0},
                        Case{1, 1, "\"x\"", SheetShape::kNotObject, 0}, Case{2, 1, "[1, 2]", SheetShape::kOk, 2},
                        Case{1, 2, "{}", SheetShape::kOk, 1}, Case{2, 1, "null", SheetShape::kOk, 0},
                        Case{2, 1, "[]", SheetShape::kOk, 0}, Case{2, 1, "7", SheetShape::kNotObjectOrArray, 0}}) {
    SCOPED_TRACE(std::string(c.data) + " on " + std::to_string(c.columns) + "x" + std::to_string(c.rows));
    KPaper paper;
    Sheet(paper, c.columns, c.rows);
    Json::Value data = Parse(c.data);
    std::vector<CellPlacement> cells;
    EXPECT_EQ(PlaceRecords(paper, data, cells), c.shape);
    ASSERT_EQ(cells.size(), c.cells);
    if (!cells.empty()) {
      EXPECT_EQ(std::make_pair(cells[0].x, cells[0].y), std::make_pair(10, 20));
    }
  }
}

TEST(SheetLayout, HugeCountsAndSizesSaturate) {
  KPaper paper;
  Sheet(paper, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max());
  paper.cellWidthDots = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(orvane::SheetCellCount(paper), std::numeric_limits<int32_t>::max());
  int32_t x = 0, y = 0;
  // With that many columns cell 5 is still in row 0, so y is just the top margin. x would be 10 +
  // 5 x (maximum + 16) and stops at the maximum instead of wrapping.
  orvane::CellOrigin(paper, 5, x, y);
  EXPECT_EQ(x, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(y, 20);
}

}  // namespace
