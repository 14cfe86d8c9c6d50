#pragma once
// A text in every cell of the grid, on one line, wrapped or shrunk to fit its cell.

#include <cstdint>
#include <string>

#include "designview/grid/d_cell_grid.h"
#include "label/element/font_block.h"

namespace orvane {

class DLabelGrid : public DCellGrid {
 public:
  explicit DLabelGrid(DPaper* paper);
  std::u16string GetDefaultName() const override;

  int32_t fitMode = 0;  // above 0 wrap, below 0 shrink to fit, 0 one line
  FontBlock font;

 protected:
  void PaintCell(GridCanvas& canvas, size_t k, int64_t cells, const CellTextBox& box, float zoom) override;
};

}  // namespace orvane
