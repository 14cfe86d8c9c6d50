#pragma once
// A ruled table: a frame around rows and columns of the template's sizes, with an inner line under
// or right of a cell only where the cell asks for it. Its size is the sum of its rows and columns;
// rows and columns are resized through the handles and the dividers between them.

#include <cstdint>
#include <vector>

#include "designview/element/d_element.h"

namespace orvane {

struct DTableCell {
  int32_t bottomLine = 1;  // above 0: a line under the cell
  int32_t rightLine = 1;   // above 0: a line right of the cell
};

class DTable : public DElement {
 public:
  explicit DTable(DPaper* paper);

  // Publishes this table's columns and rows as the resize snapshot.
  void PrepareLayout(const DRect& bounds) override;
  std::u16string GetDefaultName() const override;
  void GetBounds(DRect& out) const override;
  // Moves the origin; the size stays in the rows and columns.
  void SetBounds(const DRect& bounds) override;
  // The eight handles, then the row dividers (code 9, row in secondIndex) and the column dividers
  // (code 10, column in index) within a wider tolerance.
  bool HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) override;
  // Constrained: the rows or columns scaled to the new size from the snapshot, or a divider moving
  // alone. Free: only the outer row or column on the dragged side, or a divider between its two
  // neighbours.
  void DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) override;
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;

  // The rows or columns scaled from the snapshot to a new total.
  void ScaleColumnWidths(int32_t total);
  void ScaleRowHeights(int32_t total);
  // Sizes the arrays for counts (none below 1; cells only when both are above 0, each {1, 1}).
  void Resize(int32_t rows, int32_t columns);

  int32_t TotalWidth() const;
  int32_t TotalHeight() const;

  int32_t rowCount = 0;
  int32_t columnCount = 0;
  int32_t strokeWidth = 20;
  int32_t strokeColor = 0;
  int32_t fillColor = -1;
  int32_t dashStyle = 0;
  std::vector<int32_t> rowHeights;
  std::vector<int32_t> columnWidths;
  std::vector<std::vector<DTableCell>> cells;  // row by row

 private:
  void DragConstrained(const HandleHit& hit, const DragMove& move, DPoint total);
  void DragFree(const HandleHit& hit, DPoint step);
};

}  // namespace orvane
