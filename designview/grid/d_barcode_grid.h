#pragma once
// A linear barcode in every cell of the grid, built as the barcode element builds its symbol.

#include <cstdint>
#include <string>

#include "designview/grid/d_cell_grid.h"
#include "designview/symbol/symbol_settings.h"

namespace orvane {

class DBarcodeGrid : public DCellGrid, public LinearSymbol {
 public:
  explicit DBarcodeGrid(DPaper* paper);
  std::u16string GetDefaultName() const override;

  bool fixedSize = false;
  int32_t fixedWidth = 0;  // each symbol's size with fixedSize
  int32_t fixedHeight = 0;

 protected:
  void PaintCell(GridCanvas& canvas, size_t k, int64_t cells, const CellTextBox& box, float zoom) override;
};

class DBarcode2DGrid : public DCellGrid, public MatrixSymbol {
 public:
  explicit DBarcode2DGrid(DPaper* paper);
  std::u16string GetDefaultName() const override;

  bool fixedSize = false;
  int32_t fixedWidth = 0;
  int32_t fixedHeight = 0;

 protected:
  void PaintCell(GridCanvas& canvas, size_t k, int64_t cells, const CellTextBox& box, float zoom) override;
};

}  // namespace orvane
