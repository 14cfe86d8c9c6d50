/*
 * Fills element records by writing values at byte offsets through a chained builder, with the text
 * parts appended last. Each grid or panel record is bound to the key "rows", and its columns name
 * "a", "b" or "c", so kGridRows has to keep those keys. An offset's meaning depends on the kind of
 * record: 24 holds the fill of a path but the line width of a nutrition panel.
 */
#include "tests/engine/drawn_element_records.h"

#include <iterator>

namespace kest::test {

namespace code = lfx_code;

const char kGridColumns[] = R"([{"Name":"Item","Value":"","DataSource":"a","Align":0,"Weight":1},)"
                            R"({"Name":"Lot","Value":"","DataSource":"b","Align":1,"Weight":1},)"
                            R"({"Name":"Qty","Value":"","DataSource":"c","Align":2,"Weight":1}])";
const char kGridRows[] = R"({"rows":[{"a":"Oats","b":"L1","c":"12"},{"a":"Rye","b":"L2","c":"7"}]})";

// The six corners join a bar over x 0..30 and a bar over y 70..100.
std::vector<LfxPathPoint> EllFigure() {
  return {{0, 0, 0}, {1, 30, 0}, {1, 30, 70}, {1, 100, 70}, {1, 100, 100}, {0x81, 0, 100}};
}

LfxRecord PathRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rotation, int32_t fill,
                     const std::vector<LfxPathPoint>& points) {
  return LfxRecord::Make(code::kPath).Box(x, y, w, h).Rotation(rotation).I32(24, fill).Points(points);
}

LfxRecord WordArtRecord(int32_t layout, int32_t x, int32_t y, int32_t w, int32_t h, const char* text) {
  LfxFont font;
  font.height = 500;
  font.width = 6000;
  return LfxRecord::Make(code::kWordArt).I32(4, layout).Box(x, y, w, h).I32(32, 20).Font(font).Tails({text});
}

LfxRecord DataGridRecord(int32_t x, int32_t y, int32_t w, int32_t lineWidth) {
  LfxFont font;
  font.height = 200;
  return LfxRecord::Make(code::kDataGrid)
      .Box(x, y, w, 400)
      .I32(24, 1)
      .I32(28, -1)
      .I32(32, lineWidth)
      .Font(font)
      .DataSource("rows")
      .Tails({kGridColumns});
}

LfxRecord TextGridRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t lineWidth) {
  LfxFont font;
  font.height = 250;
  LfxRecord grid = LfxRecord::Make(code::kTextGrid);
  // x, y, width, height, rows, columns, fill order, line width, dash, colours, alignment, margin.
  const int32_t fields[] = {x, y, w, h, 2, 2, 0, lineWidth, 0, 0, 0, 1, 0};
  // Values lie four bytes apart from offset 4, so the array's order is the record's layout: index
  // 7, the line width, lands at 4 + 28 = 32. The thirteen values end before byte 56, clear of the
  // font at 64.
  for (size_t i = 0; i < std::size(fields); ++i) grid.I32(int(4 + 4 * i), fields[i]);
  return grid.Font(64, font).DataSource("rows").Text(206, "a").Tails({"", ""});
}

// The line width sits at 24 here but at 32 in both grids, and the columns go into the second of
// three tails.
LfxRecord NutritionPanelRecord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t lineWidth) {
  LfxFont font;
  font.height = 200;
  return LfxRecord::Make(code::kNutritionFacts)
      .Box(x, y, w, h)
      .I32(24, lineWidth)
      .DataSource("rows")
      .Font(font)
      .Tails({"",
              R"([{"Name":"Item","Alias":"","DataSource":"a","Align":0,"Weight":1},)"
              R"({"Name":"Qty","Alias":"","DataSource":"c","Align":2,"Weight":1}])",
              ""});
}

}  // namespace kest::test
