/*
 * Computes where labels sit on a sheet and pairs them with the records of the data. PlaceRecords
 * checks the shape of the data against the kind of sheet, then fills cells row by row with
 * positions from CellOrigin. Positions are calculated in 64 bits and clamped to int32, so extreme
 * page settings end at the limit and do not overflow.
 */
#include "engine/print/sheet_layout.h"

#include <algorithm>
#include <limits>

#include "label/page/k_paper.h"

namespace orvane {

namespace {

int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Returning int64_t makes the product of columns and rows a 64-bit one.
int64_t AtLeastOne(int32_t count) { return count < 1 ? 1 : count; }

}  // namespace

bool IsMultiLabelSheet(const KPaper& paper) { return paper.columns > 1 || paper.rows > 1; }

int32_t SheetCellCount(const KPaper& paper) {
  return Saturate(AtLeastOne(paper.columns) * AtLeastOne(paper.rows));
}

void CellOrigin(const KPaper& paper, int32_t index, int32_t& x, int32_t& y) {
  // At least one column also keeps the division and remainder below from dividing by zero.
  const int64_t columns = AtLeastOne(paper.columns);
  const int64_t i = index < 0 ? 0 : index;
  // With 3 columns, index 4 is column 1 of row 1; a cell width of 200, a gap of 10 and a margin of
  // 5 give x = 1 * 210 + 5 = 215.
  x = Saturate(i % columns * (int64_t(paper.cellWidthDots) + paper.columnGapDots) + paper.leftMarginDots);
  y = Saturate(i / columns * (int64_t(paper.cellHeightDots) + paper.rowGapDots) + paper.topMarginDots);
}

SheetShape PlaceRecords(const KPaper& paper, Json::Value& data, std::vector<CellPlacement>& out) {
  out.clear();
  const CellPlacement first{&data, paper.leftMarginDots, paper.topMarginDots};
  if (!IsMultiLabelSheet(paper)) {
    if (!data.isNull() && !data.isObject()) return SheetShape::kNotObject;
    out.push_back(first);
    return SheetShape::kOk;
  }
  if (data.isObject()) {
    out.push_back(first);
    return SheetShape::kOk;
  }
  if (!data.isNull() && !data.isArray()) return SheetShape::kNotObjectOrArray;
  // Null counts as no records and still succeeds with an empty list. On a 2 x 2 sheet, an array of
  // 6 fills 4 cells and the last two records are not placed.
  const int64_t count = std::min<int64_t>(SheetCellCount(paper), data.isArray() ? data.size() : 0);
  out.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    CellPlacement cell{&data[static_cast<Json::ArrayIndex>(i)], 0, 0};
    CellOrigin(paper, i, cell.x, cell.y);
    out.push_back(cell);
  }
  return SheetShape::kOk;
}

}  // namespace orvane
