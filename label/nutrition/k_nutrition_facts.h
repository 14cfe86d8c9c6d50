#pragma once
// Nutrition-facts panel of a label template (element code 26): a framed table with an optional title
// and footer line, a row of column titles and one row per nutrient, from the print record or from
// the panel's own default rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "label/element/canvas_window.h"
#include "label/element/font_block.h"
#include "label/element/k_element.h"
#include "label/grid/grid_rows.h"
#include "label/nutrition/nutrition_entries.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

class GridCanvas;

class KNutritionFacts : public KElement {
 public:
  static constexpr size_t kRecordSize = 396;

  // From the record at the output dpi; bytes beyond `size` read as zero.
  KNutritionFacts(int32_t dpi, const uint8_t* record, size_t size);

  // The three texts after the record, loaded in this order.
  void LoadHeader(const char* text, size_t length);
  void LoadColumns(const char* text, size_t length);
  // The default rows; with exactly three columns they also become the bound data.
  void LoadRows(const char* text, size_t length);

  // One object per default row, keyed by the three columns' data sources; false (nothing appended)
  // unless the panel has exactly three columns.
  bool BuildRowsJson(Json::Value& array) const;
  // The default rows as styled JSON text; false, out untouched, as for BuildRowsJson.
  bool GetRowsJson(std::string& out) const;

  void SetData(std::string_view dataText, const Json::Value& record, GridCellSource* source);
  void ReleaseSource() { rows.ReleaseSource(); }

  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  void WriteSvg(std::string& out) override;
  // Black on white, the dot box with room for its lines (only the part the window chooses); offset
  // receives the picture's corner relative to the panel's. Null without columns or without size.
  kest::gfx::Bitmap CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window = {}) const;

  // Design units (0.1 mm).
  int32_t x = 0, y = 0, width = 0, height = 0, cornerRadius = 0, lineWidth = 0;
  // Dots.
  int32_t xDots = 0, yDots = 0, widthDots = 0, heightDots = 0, cornerRadiusDots = 0, lineWidthDots = 0;
  int32_t dashStyle = 0;
  int32_t lineColor = 0;
  int32_t textSize = 10000;  // of the row height, in 1/10000
  uint8_t compactRows = 0;   // non-zero: rows stacked with a line between every data row
  uint8_t columnLines = 0;
  uint8_t rootObject = 0;
  FontBlock font;  // height in dots
  std::u16string dataSource;
  KNutritionFactsHeader title;
  KNutritionFactsHeader footer;
  std::vector<KNutritionFactsColumn> columns;
  std::vector<KNutritionFactsData> defaultRows;
  GridRows rows;

 private:
  void Render(GridCanvas& canvas, int32_t left, int32_t top, int32_t w, int32_t h) const;
};

}  // namespace orvane
