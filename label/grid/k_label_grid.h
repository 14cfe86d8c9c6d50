#pragma once
// Text grid of a label template (element code 27): cell k shows a text of data row k.

#include <cstddef>
#include <cstdint>
#include <string>

#include "label/element/font_block.h"
#include "label/grid/k_cell_grid.h"

namespace orvane {

class KLabelGrid : public KCellGrid {
 public:
  static constexpr size_t kRecordSize = 464;

  // From the record at the output dpi; bytes beyond `size` read as zero.
  KLabelGrid(int32_t dpi, const uint8_t* record, size_t size);

  // The text of cell k: the format's, the column key's member or the fixed text; empty when none.
  std::u16string CellText(size_t k) const;

  int32_t textMode = 0;    // 0 single line, above 0 wrapped, below 0 shrink to fit
  int32_t formatKind = 0;  // above 0: the format is used, with its low byte as the kind
  FontBlock font;          // height in dots

 protected:
  void PaintCell(GridCanvas& canvas, size_t k, const CellTextBox& box) const override;

 private:
  KLabelGrid(int32_t dpi, const FixedRecord<kRecordSize>& record);
};

}  // namespace orvane
