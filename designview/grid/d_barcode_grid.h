#pragma once
// The barcode and 2D grids: a symbol of each cell's value, built as the barcode elements build
// theirs, in every cell of the grid.

#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "designview/grid/d_cell_grid.h"
#include "designview/symbol/symbol_settings.h"

namespace orvane {

class DSymbolGrid : public DCellGrid {
 public:
  bool fixedSize = false;
  int32_t fixedWidth = 0;  // each symbol's size with fixedSize
  int32_t fixedHeight = 0;

 protected:
  DSymbolGrid(int kind, DPaper* paper) : DCellGrid(kind, paper, true) {}

  // The symbology and module sizes let a symbol be built.
  virtual bool CanBuild() const = 0;
  virtual bool BuildCell(int32_t dpi, const std::u16string& value, const std::u16string& display,
                         const BarcodeLib::TargetSize* target, BarcodeLib::BarcodePath& path) const = 0;
  // Nothing in the cell when its value is empty or builds no symbol.
  void PaintCell(GridCanvas& canvas, size_t k, int64_t cells, const CellTextBox& box, float zoom) override;
};

class DBarcodeGrid : public DSymbolGrid, public LinearSymbol {
 public:
  explicit DBarcodeGrid(DPaper* paper);
  std::u16string GetDefaultName() const override;

 protected:
  bool CanBuild() const override;
  bool BuildCell(int32_t dpi, const std::u16string& value, const std::u16string& display,
                 const BarcodeLib::TargetSize* target, BarcodeLib::BarcodePath& path) const override;
};

class DBarcode2DGrid : public DSymbolGrid, public MatrixSymbol {
 public:
  explicit DBarcode2DGrid(DPaper* paper);
  std::u16string GetDefaultName() const override;

 protected:
  bool CanBuild() const override;
  bool BuildCell(int32_t dpi, const std::u16string& value, const std::u16string& display,
                 const BarcodeLib::TargetSize* target, BarcodeLib::BarcodePath& path) const override;
};

}  // namespace orvane
