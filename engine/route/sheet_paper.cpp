/*
 * Adds up a label sheet's cells, gaps and margins and swaps the two sums for a quarter turn.
 */
#include "engine/route/sheet_paper.h"

#include <algorithm>

#include "label/page/k_paper.h"

namespace orvane {

SheetPaper SheetPaperOf(const KPaper& paper) {
  // The layout treats counts below 1 as 1.
  const int32_t columns = std::max(paper.columns, 1);
  const int32_t rows = std::max(paper.rows, 1);
  // Gaps lie only between cells: 3 columns of 400 with gaps of 20 and margins of 10 need 1200 + 40
  // + 20 = 1260.
  const int32_t across = columns * paper.cellWidth + (columns - 1) * paper.columnGap + paper.leftMargin + paper.rightMargin;
  const int32_t down = rows * paper.cellHeight + (rows - 1) * paper.rowGap + paper.topMargin + paper.bottomMargin;
  // Adding 360 brings negative angles into 0..359, so -90 becomes 270.
  const int32_t turn = ((paper.rotation % 360) + 360) % 360;
  const bool turned = turn == 90 || turn == 270;
  return {static_cast<int16_t>(turned ? down : across), static_cast<int16_t>(turned ? across : down)};
}

}  // namespace orvane
