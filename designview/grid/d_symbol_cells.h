#pragma once
// A symbol built for a grid cell, placed in its content box as the print side places it: scaled from
// dots at the zoom, its left edge, centre or right edge on the box's by the alignment, and centred
// vertically.

#include <cstdint>

#include "barcode/path/barcode_path.h"
#include "label/grid/cell_text_layout.h"

namespace orvane {

class GridCanvas;

void PaintCellSymbol(GridCanvas& canvas, BarcodeLib::BarcodePath& path, const CellTextBox& box, int32_t align,
                     float zoom, int32_t dpi, int32_t color);

}  // namespace orvane
