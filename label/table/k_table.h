#pragma once
// Ruled table of a label template (element code 5): rows and columns of their own sizes, an outer
// frame and the bottom and right borders that each cell switches on or off.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "label/element/k_element.h"

namespace orvane {

struct TableCell {
  int32_t bottom = 1;  // above 0: the line under the cell is drawn
  int32_t right = 1;   // above 0: the line right of the cell is drawn
  uint8_t kept = 0;
};

class KTable : public KElement {
 public:
  static constexpr size_t kHeadSize = 60;
  static constexpr size_t kCellBytes = 12;

  // From the 60-byte head at the output dpi; bytes beyond `size` read as zero. The arrays stay
  // empty until LoadArrays.
  KTable(int32_t dpi, const uint8_t* head, size_t size);

  // Reads the row heights, column widths and cells that follow the head: 4 x rows, 4 x columns and
  // rows x columns x 12 bytes (counts below 1 take no bytes). False, with the table left without
  // rows, when `size` is short of what the counts need; the need is computed in 64 bits first.
  bool LoadArrays(const uint8_t* data, size_t size);

  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  void WriteSvg(std::string& out) override;

  // Whether there is anything to draw: at least one row and one column.
  bool HasCells() const { return !rowHeightsDots.empty() && !columnWidthsDots.empty(); }
  const TableCell& CellAt(size_t row, size_t column) const { return cells[row * columnWidthsDots.size() + column]; }

  // Design units (0.1 mm).
  int32_t x = 0, y = 0;
  int32_t strokeWidth = 0;
  std::vector<int32_t> rowHeights;
  std::vector<int32_t> columnWidths;
  // Dots.
  int32_t xDots = 0, yDots = 0;
  int32_t rotation = 0;  // degrees, 0..359
  int32_t rowCount = 0, columnCount = 0;  // as stored
  int32_t strokeWidthDots = 0;
  int32_t strokeColor = 0;
  int32_t fillColor = -1;  // written to SVG only
  int32_t dashStyle = 0;
  std::vector<int32_t> rowHeightsDots;
  std::vector<int32_t> columnWidthsDots;
  std::vector<TableCell> cells;  // row by row, one per column

 private:
  int32_t dpi_;
};

}  // namespace orvane
