/*
 * Fills the cells of the shared grid with text: PaintCell fetches the text of data row k through
 * CellText, lays it out as an outline and fills it in the ink colour.
 */
#include "label/grid/k_label_grid.h"

#include "label/grid/cell_text_layout.h"
#include "label/grid/grid_canvas.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr CellGridFields kFields{.box = 4, .dataSource = 156, .columnKey = 206};
constexpr size_t kTextMode = 56, kFormatKind = 60, kFont = 64;

}  // namespace

KLabelGrid::KLabelGrid(int32_t dpi, const uint8_t* record, size_t size)
    : KLabelGrid(dpi, FixedRecord<kRecordSize>(record, size)) {}

KLabelGrid::KLabelGrid(int32_t dpi, const FixedRecord<kRecordSize>& record)
    : KCellGrid(kKindLabelGrid, dpi, record, kFields),
      textMode(record.Int32(kTextMode)),
      formatKind(record.Int32(kFormatKind)) {
  font = ReadFontBlockInDots(record.At(kFont), dpi);
}

std::u16string KLabelGrid::CellText(size_t k) const {
  std::u16string text;
  if (!rows.IsRowList()) return text;
  if (!format.empty() && formatKind > 0) {
    // The test uses the whole int32 but the kind is its low byte, so 259 evaluates as kind 3.
    rows.EvaluateText(k, static_cast<uint8_t>(formatKind & 0xFF), format, text);
  } else if (!columnKey.empty()) {
    rows.MemberText(k, columnKey, text);
  } else if (k < rows.Count()) {
    // Limited to existing data rows, so fill-all does not repeat the fixed text in surplus cells.
    text = fixedText;
  }
  return text;
}

void KLabelGrid::PaintCell(GridCanvas& canvas, size_t k, const CellTextBox& box) const {
  // Margins can use up the cell: 10 dots with a margin of 5 leave 0.
  if (box.width <= 0) return;
  const std::u16string text = CellText(k);
  if (text.empty()) return;
  kest::gfx::Path outline;
  if (LayOutCellText(CellTextFace(font), text, textMode, alignment,
                     box, canvas.ForSvg(), outline))
    canvas.Fill(outline, inkColor);
}

}  // namespace orvane
