#pragma once
// The repeated grids of a label template (text, barcode and 2D-symbol grids): a box divided into
// rows and columns whose cell k shows data row k, filled row by row or column by column, with
// the grid's own cell lines. The kinds differ only in their records and in what a cell shows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <json/value.h>

#include "label/element/canvas_window.h"
#include "label/element/fixed_record.h"
#include "label/element/k_element.h"
#include "label/grid/cell_text_layout.h"
#include "label/grid/grid_rows.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

class GridCanvas;

// Where a record keeps the shared fields. From `box` on, every kind stores x, y, width, height, rows,
// columns, fill order, line width, dash style, line colour, ink colour, alignment and cell margin as
// thirteen int32 in that order; the three flag bytes (lines hidden, fill all, root object) are 1 to 3.
struct CellGridFields {
  size_t box;
  size_t dataSource;
  size_t columnKey;
};

class KCellGrid : public KElement {
 public:
  // Binds the rows of one print record (see GridRows); `source` serves the cells until ReleaseSource.
  void SetData(std::string_view dataText, const Json::Value& record, GridCellSource* source);
  void ReleaseSource() { rows.ReleaseSource(); }
  // The loader's texts: the fixed cell text and the format.
  void SetTemplateTexts(std::u16string fixed, std::u16string cellFormat);

  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  void WriteSvg(std::string& out) override;
  // Black on white, the dot box with room for its lines (only the part the window chooses); offset
  // receives the picture's corner relative to the grid's. Null without size.
  kest::gfx::Bitmap CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window = {}) const;

  // Rows (fill order 0) or columns (any other order) of cells in use; every used line is whole.
  int32_t UsedLines() const;
  int32_t CellWidthDots() const;
  int32_t CellHeightDots() const;

  // Design units (0.1 mm).
  int32_t x = 0, y = 0, width = 0, height = 0, lineWidth = 0;
  // Dots.
  int32_t xDots = 0, yDots = 0, widthDots = 0, heightDots = 0, lineWidthDots = 0, cellMarginDots = 0;
  int32_t rowCount = 0, columnCount = 0;
  int32_t fillOrder = 0;  // 0 row by row, else column by column
  int32_t dashStyle = 0;
  int32_t lineColor = 0;
  int32_t inkColor = 0;   // text or symbol colour
  int32_t alignment = 0;  // 1 centre, 2 far, else near
  uint8_t linesHidden = 0;
  uint8_t fillAll = 0;
  uint8_t rootObject = 0;
  std::u16string dataSource;
  std::u16string columnKey;
  std::u16string format;
  std::u16string fixedText;
  GridRows rows;

 protected:
  template <size_t N>
  KCellGrid(int32_t kind, int32_t dpi, const FixedRecord<N>& record, const CellGridFields& fields)
      : KCellGrid(kind, dpi, record.At(0), fields) {}

  // Paints what cell k shows in its content box; the box of the SVG is narrower by two line widths.
  virtual void PaintCell(GridCanvas& canvas, size_t k, const CellTextBox& box) const = 0;

 private:
  KCellGrid(int32_t kind, int32_t dpi, const uint8_t* record, const CellGridFields& fields);
  void Render(GridCanvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
};

}  // namespace orvane
