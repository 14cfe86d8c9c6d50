#pragma once
// The barcode and 2D-symbol grids: cell k shows a symbol of data row k's value, placed in its cell
// by the grid's alignment and centred vertically, neither scaled to the cell nor clipped.

#include <cstddef>
#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "label/element/font_block.h"
#include "label/grid/k_cell_grid.h"

namespace orvane {

class KSymbolGrid : public KCellGrid {
 public:
  // The data to encode and the human-readable text of cell k: the format's two texts, or the
  // column key's member, or the fixed text; both empty when none.
  void CellTexts(size_t k, std::u16string& value, std::u16string& display) const;

  std::u16string symbology;
  uint8_t formatKind = 0;  // non-zero: the format is used, with this kind
  uint8_t fixedSize = 0;   // non-zero: every symbol is fitted to the fixed width and height
  uint8_t textPosition = 0;
  uint8_t textAlignment = 0;
  int32_t fixedWidthDots = 0, fixedHeightDots = 0;
  int32_t textOffsetXDots = 0, textOffsetYDots = 0;
  FontBlock font;  // height in dots

 protected:
  template <size_t N>
  KSymbolGrid(int32_t kind, int32_t dpi, const FixedRecord<N>& record, const CellGridFields& fields)
      : KCellGrid(kind, dpi, record, fields) {}

  // Builds the symbol of a value from (0, 0); false when there is none.
  virtual bool BuildSymbol(const std::u16string& value, const std::u16string& display,
                           BarcodeLib::BarcodePath& path) const = 0;

  void PaintCell(GridCanvas& canvas, size_t k, const CellTextBox& box) const override;
};

}  // namespace orvane
