/*
 * Draws one text per cell as filled glyph outlines, taking the string from CellTexts and the
 * layout from LayOutCellText.
 */
#include "designview/grid/d_label_grid.h"

#include "designview/element/d_kinds.h"
#include "designview/element/default_font.h"
#include "designview/table/cell_face.h"
#include "label/grid/grid_canvas.h"
#include "platform/gfx/path.h"

namespace orvane {

DLabelGrid::DLabelGrid(DPaper* paper) : DCellGrid(d_kind::kLabelGrid, paper, false), font(NinePointFont(u"Arial")) {}

std::u16string DLabelGrid::GetDefaultName() const { return u"文本表格"; }

void DLabelGrid::PaintCell(GridCanvas& canvas, size_t k, int64_t cells, const CellTextBox& box, float zoom) {
  // An inset of half the cell or more leaves no width to lay text out in.
  if (box.width <= 0) return;
  std::u16string text, display;
  CellTexts(k, cells, text, display);
  if (text.empty()) return;
  kest::gfx::Path outline;
  // The font height is scaled by the zoom because the content box is already in pixels.
  if (LayOutCellText(CellFaceAt(font, static_cast<float>(font.height) * zoom), text, fitMode, cellAlign, box, false,
                     outline))
    canvas.Fill(outline, textColor);
}

}  // namespace orvane
