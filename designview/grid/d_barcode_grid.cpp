#include "designview/grid/d_barcode_grid.h"

#include <algorithm>

#include "designview/element/d_kinds.h"
#include "designview/element/d_paper.h"
#include "designview/grid/d_symbol_cells.h"
#include "designview/symbol/symbol_units.h"

namespace orvane {

namespace {

BarcodeLib::TargetSize FixedTarget(int32_t w, int32_t h, int32_t dpi) {
  return {std::max(1, UnitsToWholeDots(w, dpi)), std::max(1, UnitsToWholeDots(h, dpi))};
}

}  // namespace

DBarcodeGrid::DBarcodeGrid(DPaper* paper) : DCellGrid(d_kind::kBarcodeGrid, paper, true) {
  font = NinePointFont(u"宋体");
}

std::u16string DBarcodeGrid::GetDefaultName() const { return u"一维码表格"; }

void DBarcodeGrid::PaintCell(GridCanvas& canvas, size_t k, int64_t cells, const CellTextBox& box, float zoom) {
  const int32_t dpi = paper->dpi;
  if (symbology.empty() || moduleWidth <= 0 || barHeight <= 0 || dpi < 1) return;
  std::u16string value, display;
  CellTexts(k, cells, value, display);
  if (value.empty()) return;
  BarcodeLib::BarcodePath path;
  const BarcodeLib::TargetSize target = FixedTarget(fixedWidth, fixedHeight, dpi);
  if (BuildLinear(dpi, value, display, fixedSize ? &target : nullptr, path))
    PaintCellSymbol(canvas, path, box, cellAlign, zoom, dpi, textColor);
}

DBarcode2DGrid::DBarcode2DGrid(DPaper* paper) : DCellGrid(d_kind::kBarcode2DGrid, paper, true) {
  textPosition = 2;
  textAlign = 2;
  moduleWidth = 0;
  moduleHeight = 0;
}

std::u16string DBarcode2DGrid::GetDefaultName() const { return u"二维码表格"; }

void DBarcode2DGrid::PaintCell(GridCanvas& canvas, size_t k, int64_t cells, const CellTextBox& box, float zoom) {
  const int32_t dpi = paper->dpi;
  if (symbology.empty() || moduleWidth <= 0 || moduleHeight <= 0 || dpi < 1) return;
  std::u16string value, display;
  CellTexts(k, cells, value, display);
  if (value.empty()) return;
  BarcodeLib::BarcodePath path;
  const BarcodeLib::TargetSize target = FixedTarget(fixedWidth, fixedHeight, dpi);
  if (BuildMatrix(dpi, value, display, fixedSize ? &target : nullptr, path))
    PaintCellSymbol(canvas, path, box, cellAlign, zoom, dpi, textColor);
}

}  // namespace orvane
