#pragma once
// Data grid of a label template (element code 25): a header row and one row per data row, in
// columns of weighted widths that take their cell texts from the row, a format or a fixed text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "label/element/canvas_window.h"
#include "label/element/font_block.h"
#include "label/element/k_element.h"
#include "label/grid/grid_columns.h"
#include "label/grid/grid_rows.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

class GridCanvas;

class KGrid : public KElement {
 public:
  static constexpr size_t kRecordSize = 396;

  // From the record at the output dpi; bytes beyond `size` read as zero. No columns, no rows.
  KGrid(int32_t dpi, const uint8_t* record, size_t size);

  // Replaces the columns with those of the JSON text.
  void LoadColumns(const char* text, size_t length);
  // Binds the rows of one print record (see GridRows); `source` serves the cells until ReleaseSource.
  void SetData(std::string_view dataText, const Json::Value& record, GridCellSource* source);
  void ReleaseSource() { rows.ReleaseSource(); }

  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  void WriteSvg(std::string& out) override;
  // Black on white, the dot box with room for its lines (only the part the window chooses); offset
  // receives the picture's corner relative to the grid's. Null without columns or without size.
  kest::gfx::Bitmap CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window = {}) const;

  // Data rows shown by the rows rule, at most kMaxGridLines.
  int32_t ShownRows() const;
  // The dot height: one row height per shown row and one for the header unless it is hidden.
  int32_t HeightDots() const;

  // Design units (0.1 mm).
  int32_t x = 0, y = 0, width = 0, rowHeight = 0, lineWidth = 0;
  // Dots.
  int32_t xDots = 0, yDots = 0, widthDots = 0, rowHeightDots = 0;
  int32_t rowCount = 0;
  int32_t rowsFollowData = 0;
  int32_t lineWidthDots = 0;
  int32_t dashStyle = 0;
  int32_t lineColor = 0;
  uint8_t listFlag = 0;
  uint8_t headerHidden = 0;
  uint8_t linesHidden = 0;
  uint8_t rootObject = 0;
  FontBlock font;  // height in dots
  std::u16string dataSource;
  std::vector<KGridColumn> columns;
  GridRows rows;

 private:
  void Render(GridCanvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
  std::u16string CellText(size_t row, const KGridColumn& column) const;
};

}  // namespace orvane
