/*
 * Walks the cells with running dot positions and reports the inner border lines that are switched
 * on, and sums the sizes for the outer frame. Positions start at the table's dot origin and are
 * held in 64 bits, so long tables do not overflow.
 */
#include "label/table/table_rulings.h"

#include "label/table/k_table.h"

namespace orvane {

void ForEachInnerRuling(const KTable& table, const std::function<void(const TableRuling&)>& visit) {
  if (!table.HasCells()) return;
  const size_t rows = table.rowHeightsDots.size();
  const size_t columns = table.columnWidthsDots.size();
  int64_t top = table.yDots;
  for (size_t r = 0; r < rows; ++r) {
    const int64_t h = table.rowHeightsDots[r];
    int64_t left = table.xDots;
    for (size_t c = 0; c < columns; ++c) {
      const int64_t w = table.columnWidthsDots[c];
      const TableCell& cell = table.CellAt(r, c);
      // At origin 0, 0 with a first column 10 wide and a first row 5 high, the first cell gives
      // (0, 5)-(10, 5) here and (10, 0)-(10, 5) below.
      if (r + 1 < rows && cell.bottom > 0) visit({left, top + h, left + w, top + h});
      if (c + 1 < columns && cell.right > 0) visit({left + w, top, left + w, top + h});
      left += w;
    }
    top += h;
  }
}

int64_t TableWidthDots(const KTable& table) {
  int64_t sum = 0;
  for (int32_t w : table.columnWidthsDots) sum += w;
  return sum;
}

int64_t TableHeightDots(const KTable& table) {
  int64_t sum = 0;
  for (int32_t h : table.rowHeightsDots) sum += h;
  return sum;
}

}  // namespace orvane
