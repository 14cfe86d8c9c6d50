/*
 * Chooses the texts of a cell, has the derived kind build a symbol from them and moves the
 * finished path into the cell before filling it.
 */
#include "label/grid/k_symbol_grid.h"

#include "label/grid/grid_canvas.h"
#include "platform/gfx/matrix.h"

namespace orvane {

void KSymbolGrid::CellTexts(size_t k, std::u16string& value, std::u16string& display) const {
  value.clear();
  display.clear();
  if (!rows.IsRowList()) return;
  if (!format.empty() && formatKind != 0) {
    rows.EvaluateCodeText(k, formatKind, format, value, display);
  } else if (!columnKey.empty()) {
    rows.MemberText(k, columnKey, value);
  } else if (k < rows.Count()) {
    value = fixedText;
  }
}

void KSymbolGrid::PaintCell(GridCanvas& canvas, size_t k, const CellTextBox& box) const {
  std::u16string value, display;
  CellTexts(k, value, display);
  if (value.empty() || symbology.empty()) return;
  BarcodeLib::BarcodePath path;
  if (!BuildSymbol(value, display, path)) return;
  const kest::gfx::RectF b = path.bounds;
  double tx = box.x - b.x;
  // Subtracting the bounds' origin aligns the visible edge, not the path's zero point. With a box
  // at 10, 100 wide, and bounds at -2, 40 wide, centring gives 60 - 18 = 42, so the symbol spans
  // 40 to 80.
  if (alignment == 1) tx = box.x + box.width / 2 - (b.width / 2 + b.x);
  if (alignment == 2) tx = box.x + box.width - (b.width + b.x);
  const double ty = box.y + box.height / 2 - (b.height / 2 + b.y);
  kest::gfx::Matrix move;
  move.Translate(static_cast<float>(tx), static_cast<float>(ty));
  path.Transform(&move);
  canvas.Fill(path.path, inkColor);
}

}  // namespace orvane
