/*
 * Turns the paper's cell sizes, gaps, margins and counts into the sheet's full size and into pixel
 * rectangles of single cells. Both sides go through the same 64-bit sum, and the size is handed
 * out only after both have been checked.
 */
#include "designview/print_control/page_geometry.h"

#include <algorithm>
#include <limits>

#include "designview/element/d_geometry.h"

namespace orvane {

namespace {

// gap x (count - 1) + cell x count + both margins.
int64_t SheetLength(int64_t count, int64_t cell, int64_t gap, int64_t margins) {
  // Three cells of 5000 with gaps of 200 and margins totalling 300 give 400 + 15000 + 300 = 15700.
  return gap * (count - 1) + cell * count + margins;
}

bool PositiveInt32(int64_t v) { return v > 0 && v <= std::numeric_limits<int32_t>::max(); }

}  // namespace

int32_t SheetRows(const DPaper& paper) { return std::max(paper.rows, 1); }

int32_t SheetColumns(const DPaper& paper) { return std::max(paper.columns, 1); }

bool PaperExtent(const DPaper& paper, int32_t& width, int32_t& height) {
  const int64_t w = SheetLength(SheetColumns(paper), paper.cellWidth, paper.columnGap,
                                int64_t{paper.rightMargin} + paper.leftMargin);
  const int64_t h = SheetLength(SheetRows(paper), paper.cellHeight, paper.rowGap,
                                int64_t{paper.bottomMargin} + paper.topMargin);
  // The outputs are written only past this check, so the caller's values survive a failure.
  if (!PositiveInt32(w) || !PositiveInt32(h)) return false;
  width = int32_t(w);
  height = int32_t(h);
  return true;
}

// Corner and size are converted separately. With cell width 405, gap 20, left margin 10 and scale
// 0.5, column 1 starts at 435 * 0.5 = 217.5, rounded to 218; the width 202.5 is cut to 202, so the
// right edge is 420. Truncating the size makes cells of equal measure equally wide wherever their
// corners round.
RectL CellRect(const DPaper& paper, int64_t row, int64_t column, double scale) {
  const double left = (double(paper.cellWidth) + paper.columnGap) * double(column) + paper.leftMargin;
  const double top = (double(paper.cellHeight) + paper.rowGap) * double(row) + paper.topMargin;
  const int32_t x = RoundHalfAwayToInt(left * scale), y = RoundHalfAwayToInt(top * scale);
  const int32_t w = TruncateToInt(paper.cellWidth * scale), h = TruncateToInt(paper.cellHeight * scale);
  return {x, y, int(std::clamp<int64_t>(int64_t{x} + w, INT32_MIN, INT32_MAX)),
          int(std::clamp<int64_t>(int64_t{y} + h, INT32_MIN, INT32_MAX))};
}

}  // namespace orvane
