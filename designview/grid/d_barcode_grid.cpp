/*
 * Turns each cell's value into a barcode or 2D symbol and paints it in the cell. DCellGrid::Draw
 * calls PaintCell for a cell, which takes the texts from CellTexts, has BuildCell make a path in
 * dots at the paper's dpi, and leaves scaling and placing to PaintCellSymbol. The two grids differ
 * in the symbol settings they inherit and in what CanBuild demands.
 */
#include "designview/grid/d_barcode_grid.h"

#include <algorithm>

#include "designview/element/d_kinds.h"
#include "designview/element/d_paper.h"
#include "designview/grid/d_symbol_cells.h"
#include "designview/symbol/symbol_units.h"

namespace orvane {

void DSymbolGrid::PaintCell(GridCanvas& canvas, size_t k, int64_t cells, const CellTextBox& box, float zoom) {
  const int32_t dpi = paper->dpi;
  // A dpi below 1 must stop here, because PaintCellSymbol divides by it.
  if (!CanBuild() || dpi < 1) return;
  std::u16string value, display;
  CellTexts(k, cells, value, display);
  if (value.empty()) return;
  BarcodeLib::BarcodePath path;
  // Neither side drops below one dot, however small the fixed size; the target is passed on only
  // with fixedSize.
  const BarcodeLib::TargetSize target{std::max(1, UnitsToWholeDots(fixedWidth, dpi)),
                                      std::max(1, UnitsToWholeDots(fixedHeight, dpi))};
  if (BuildCell(dpi, value, display, fixedSize ? &target : nullptr, path))
    PaintCellSymbol(canvas, path, box, cellAlign, zoom, dpi, textColor);
}

DBarcodeGrid::DBarcodeGrid(DPaper* paper) : DSymbolGrid(d_kind::kBarcodeGrid, paper) { font = NinePointFont(u"宋体"); }

std::u16string DBarcodeGrid::GetDefaultName() const { return u"一维码表格"; }

bool DBarcodeGrid::CanBuild() const { return !symbology.empty() && moduleWidth > 0 && barHeight > 0; }

bool DBarcodeGrid::BuildCell(int32_t dpi, const std::u16string& value, const std::u16string& display,
                             const BarcodeLib::TargetSize* target, BarcodeLib::BarcodePath& path) const {
  return BuildLinear(dpi, value, display, target, path);
}

// With both module sizes at 0, CanBuild is false, so the cells stay empty until the sizes are set.
DBarcode2DGrid::DBarcode2DGrid(DPaper* paper) : DSymbolGrid(d_kind::kBarcode2DGrid, paper) {
  textPosition = 2;
  textAlign = 2;
  moduleWidth = 0;
  moduleHeight = 0;
}

std::u16string DBarcode2DGrid::GetDefaultName() const { return u"二维码表格"; }

bool DBarcode2DGrid::CanBuild() const { return !symbology.empty() && moduleWidth > 0 && moduleHeight > 0; }

bool DBarcode2DGrid::BuildCell(int32_t dpi, const std::u16string& value, const std::u16string& display,
                               const BarcodeLib::TargetSize* target, BarcodeLib::BarcodePath& path) const {
  return BuildMatrix(dpi, value, display, target, path);
}

}  // namespace orvane
