#pragma once
// The paper's extent and the place of its cells, in 0.01 mm and at a page's scale.

#include <cstdint>

#include "designview/element/d_paper.h"
#include "ui/control/ui_types.h"

namespace orvane {

// The paper in 0.01 mm: its cells with the gaps between them and the margins, rows and columns
// taken as at least 1. False when a side is not positive or lies beyond int32.
bool PaperExtent(const DPaper& paper, int32_t& width, int32_t& height);

// Rows and columns of the sheet, at least 1 each.
int32_t SheetRows(const DPaper& paper);
int32_t SheetColumns(const DPaper& paper);

// The cell at (row, column) on a page picture at scale (pixels per 0.01 mm): its corner rounded
// half away from zero, its size truncated.
RectL CellRect(const DPaper& paper, int64_t row, int64_t column, double scale);

}  // namespace orvane
