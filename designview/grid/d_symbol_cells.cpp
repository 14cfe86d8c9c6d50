/*
 * Moves a finished symbol path from dots into a cell's pixels and fills it.
 */
#include "designview/grid/d_symbol_cells.h"

#include "label/grid/grid_canvas.h"
#include "platform/gfx/matrix.h"

namespace orvane {

void PaintCellSymbol(GridCanvas& canvas, BarcodeLib::BarcodePath& path, const CellTextBox& box, int32_t align,
                     float zoom, int32_t dpi, int32_t color) {
  // Pixels per dot: at 254 dpi and zoom 0.1 this is 1, so a symbol 40 dots wide, right-aligned in
  // a box of 100, starts at 60.
  const double z = double(zoom) * 2540.0 / double(dpi);
  const kest::gfx::RectF b = path.bounds;
  double tx = box.x - b.x * z;
  if (align == 1) tx = box.x + box.width * 0.5 - (b.x + b.width * 0.5) * z;
  if (align == 2) tx = box.x + box.width - (b.x + b.width) * z;
  const double ty = box.y + box.height * 0.5 - (b.y + b.height * 0.5) * z;
  kest::gfx::Matrix m;
  m.Scale(float(z), float(z));
  // Appended so that the offset, already in pixels, is not scaled.
  m.Translate(float(tx), float(ty), kest::gfx::MatrixOrder::Append);
  // This changes the caller's path, so a path can be placed only once.
  path.path.Transform(m);
  path.path.SetFillMode(kest::gfx::FillMode::Winding);
  canvas.Fill(path.path, color);
}

}  // namespace orvane
