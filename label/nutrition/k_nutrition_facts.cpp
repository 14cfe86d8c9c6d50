/*
 * Loads a nutrition panel from its record and three JSON texts, binds its rows, and hands the
 * drawing to Render through different canvases. The constructor comes first, then the header,
 * column and row texts; the columns must precede the rows, since default rows are keyed by the
 * columns' data sources. SetData later binds print data in place of the default rows. Draw,
 * CreateBitmap and WriteSvg share Render and differ only in the canvas and the origin they pass.
 */
#include "label/nutrition/k_nutrition_facts.h"

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "label/element/dot_math.h"
#include "label/element/fixed_record.h"
#include "label/element/record_bytes.h"
#include "label/element/units.h"
#include "label/grid/grid_bitmap.h"
#include "label/grid/grid_canvas.h"

namespace orvane {

namespace {

// Byte offsets within the record, except kDataSourceWidth, which is a length: the data source
// fills bytes 132 to 183.
constexpr size_t kRootObject = 1, kCompactRows = 2, kColumnLines = 3, kX = 4, kY = 8, kWidth = 12, kHeight = 16,
                 kCornerRadius = 20, kLineWidth = 24, kDashStyle = 28, kLineColor = 32, kFont = 40,
                 kDataSource = 132, kDataSourceWidth = 52, kTextSize = 196;

}  // namespace

// The base class needs byte 0 before the body can declare its record, so a temporary FixedRecord
// supplies it.
KNutritionFacts::KNutritionFacts(int32_t dpi, const uint8_t* bytes, size_t size)
    : KElement(kKindNutritionFacts, FixedRecord<kRecordSize>(bytes, size).Byte(0)) {
  const FixedRecord<kRecordSize> record(bytes, size);
  x = ToDesignUnits(record.Int32(kX));
  y = ToDesignUnits(record.Int32(kY));
  width = ToDesignUnits(record.Int32(kWidth));
  height = ToDesignUnits(record.Int32(kHeight));
  cornerRadius = ToDesignUnits(record.Int32(kCornerRadius));
  lineWidth = ToDesignUnits(record.Int32(kLineWidth));
  xDots = ToDots(record.Int32(kX), dpi);
  yDots = ToDots(record.Int32(kY), dpi);
  widthDots = ToDots(record.Int32(kWidth), dpi);
  heightDots = ToDots(record.Int32(kHeight), dpi);
  cornerRadiusDots = ToDots(record.Int32(kCornerRadius), dpi);
  lineWidthDots = ToDots(record.Int32(kLineWidth), dpi);
  dashStyle = record.Int32(kDashStyle);
  lineColor = record.Int32(kLineColor);
  // Zero or a negative size, as in a record too short to hold the field, becomes 10000, the full
  // row height.
  textSize = record.Int32(kTextSize) > 0 ? record.Int32(kTextSize) : 10000;
  rootObject = record.Byte(kRootObject);
  compactRows = record.Byte(kCompactRows);
  columnLines = record.Byte(kColumnLines);
  font = ReadFontBlockInDots(record.At(kFont), dpi);
  dataSource = ReadUtf8Field(record.At(kDataSource), kDataSourceWidth);
}

void KNutritionFacts::LoadHeader(const char* text, size_t length) {
  KNutritionFactsHeader entries[2];
  // The parser resets both entries before it reads, so unusable text clears any earlier title and
  // footer instead of keeping them.
  ParseNutritionHeaders(text, length, entries);
  title = std::move(entries[0]);
  footer = std::move(entries[1]);
}

void KNutritionFacts::LoadColumns(const char* text, size_t length) { columns = ParseNutritionColumns(text, length); }

void KNutritionFacts::LoadRows(const char* text, size_t length) {
  defaultRows = ParseNutritionRows(text, length);
  std::string json;
  // The generated text is a bare array, so the root-object argument is false here whatever the
  // record's rootObject says. Without exactly three columns nothing is bound, and rows keeps its
  // previous binding.
  if (GetRowsJson(json)) rows.Bind(json, Json::Value(), nullptr, false);
}

bool KNutritionFacts::BuildRowsJson(Json::Value& array) const {
  return BuildNutritionRowsJson(columns, defaultRows, array);
}

bool KNutritionFacts::GetRowsJson(std::string& out) const {
  Json::Value array(Json::arrayValue);
  if (!BuildRowsJson(array)) return false;
  out = WriteStyledJson(array);
  return true;
}

void KNutritionFacts::SetData(std::string_view dataText, const Json::Value& record, GridCellSource* source) {
  rows.Bind(dataText, record, source, rootObject != 0);
}

void KNutritionFacts::GetDotBounds(KRect& out) const { out = BoxRect(xDots, yDots, widthDots, heightDots); }

void KNutritionFacts::GetBounds(KRect& out) const { out = BoxRect(x, y, width, height); }

// Moves the dot position only; GetBounds keeps reporting the template's design units.
void KNutritionFacts::Offset(int32_t dx, int32_t dy) {
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

void KNutritionFacts::Draw(bool mono, kest::gfx::Graphics& graphics) {
  GraphicsGridCanvas canvas(graphics, mono, GridLineStyle{lineWidthDots, dashStyle, lineColor});
  Render(canvas, xDots, yDots, widthDots, heightDots);
}

kest::gfx::Bitmap KNutritionFacts::CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window) const {
  // This return comes before offset is passed on, so a panel without columns leaves the caller's
  // offset as it was.
  if (columns.empty()) return {};
  return RenderGridBitmap(
      widthDots, heightDots, GridLineStyle{lineWidthDots, dashStyle, lineColor}, window,
      [&](GridCanvas& canvas) { Render(canvas, 0, 0, widthDots, heightDots); }, offset);
}

void KNutritionFacts::WriteSvg(std::string& out) {
  // The same test as at the start of Render, made here first so that no empty group is written.
  // The sum is 64-bit because the 32-bit weights could overflow together.
  int64_t totalWeight = 0;
  for (const KNutritionFactsColumn& c : columns) totalWeight += c.weight;
  if (columns.empty() || totalWeight <= 0) return;
  out.append("<g>");
  SvgGridCanvas canvas(out, GridLineStyle{lineWidthDots, dashStyle, lineColor});
  Render(canvas, xDots, yDots, widthDots, heightDots);
  out.append("</g>");
}

}  // namespace orvane
