#include "designview/print_control/cell_binding.h"

#include <climits>
#include <string>
#include <vector>

#include "barcode/dispatch/barcode_text_rules.h"
#include "common/image/image_helpers.h"
#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "common/text/text_encode.h"
#include "designview/element/d_kinds.h"
#include "designview/grid/d_cell_grid.h"
#include "designview/image/d_image.h"
#include "designview/symbol/d_barcode.h"
#include "designview/symbol/d_barcode_2d.h"
#include "designview/symbol/d_symbol_element.h"
#include "designview/table/d_grid.h"
#include "designview/table/d_nutrition_facts.h"
#include "designview/text/d_label.h"
#include "engine/datasource/text_evaluation.h"
#include "engine/lfx/lfx_format.h"
#include "engine/record/json_record.h"
#include "label/data/lua_data_map.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"

namespace orvane {

namespace {

constexpr char kNoRows[] = "[]";

void DrawAsItIs(DElement& e, kest::gfx::Graphics& graphics, float zoom) {
  e.Draw(graphics, false, false, false, zoom, nullptr);
}

// The copies names take their member's value even where the element carries a format.
bool Evaluates(uint8_t formatType, const std::u16string& format, const std::u16string& dataSource) {
  return formatType > 0 && !format.empty() && dataSource != lfx::kCopiesVariable &&
         dataSource != lfx::kSerialCopiesVariable;
}

// The record's member for a data source, or the element's default where it is missing and defaults
// are drawn; false when the element is left out.
bool MemberOrDefault(const CellRecord& cell, const std::u16string& name, const std::u16string& defaultText,
                     std::u16string& out) {
  if (GetRowMemberText(cell.page, cell.record, name, out)) return true;
  if (!cell.printDefaultValues) return false;
  out = defaultText;
  return true;
}

// The rows an element shows: its data source's member as JSON text, or none.
std::string RowsOf(const CellRecord& cell, const std::u16string& name) {
  std::string rows;
  if (name.empty() || !GetRowArrayMemberText(cell.page, cell.record, name, rows)) rows = kNoRows;
  return rows;
}

// The record itself, for the rows' "$根对象$".
const Json::Value& RecordOf(const CellRecord& cell) {
  static const Json::Value none;
  const Json::Value* record = PickRecord(cell.page, cell.record);
  return record != nullptr ? *record : none;
}

kest::gfx::Bitmap DecodeDataImage(const std::u16string& text) {
  std::string base64;
  WideToUtf8(text, base64);
  std::vector<uint8_t> bytes;
  if (base64.size() > size_t(INT_MAX) || !Base64Decode(base64.data(), int(base64.size()), bytes)) return {};
  return GdiplusBitmapFromMemory(bytes.data(), bytes.size());
}

void DrawImage(DElement& element, kest::gfx::Graphics& graphics, float zoom, CellRecord& cell) {
  auto& image = static_cast<DImage&>(element);
  if (!image.printable) return;
  if (image.dataSource.empty()) return DrawAsItIs(image, graphics, zoom);
  const DataImageKey key{cell.pageIndex, cell.record};
  auto found = cell.images.find(key);
  if (found == cell.images.end() || found->second == nullptr) {
    std::u16string text;
    kest::gfx::Bitmap decoded;
    if (GetRowMemberText(cell.page, cell.record, image.dataSource, text) && !text.empty())
      decoded = DecodeDataImage(text);
    // An entry without a picture: the data is decoded again at the next paint.
    found = cell.images.try_emplace(key).first;
    if (!decoded.IsNull()) found->second = std::make_unique<kest::gfx::Bitmap>(std::move(decoded));
  }
  if (found->second == nullptr) return DrawAsItIs(image, graphics, zoom);
  const kest::gfx::Bitmap* own = image.bitmap;
  image.bitmap = found->second.get();
  DrawAsItIs(image, graphics, zoom);
  image.bitmap = own;
}

void DrawText(DElement& element, kest::gfx::Graphics& graphics, float zoom, CellRecord& cell) {
  auto& label = static_cast<DLabel&>(element);
  if (!label.printable) return;
  std::u16string text;
  if (Evaluates(label.formatType, label.format, label.dataSource)) {
    if (!EvaluateTextAt(&cell.script, label.formatType, label.format, cell.page, cell.record, text)) return;
  } else if (label.dataSource.empty()) {
    return DrawAsItIs(label, graphics, zoom);
  } else if (!MemberOrDefault(cell, label.dataSource, label.defaultText, text) || text.empty()) {
    return;
  }
  if (text != label.text) {
    label.text = text;
    label.LayoutText(1);
  }
  DrawAsItIs(label, graphics, zoom);
}

// What a symbol takes from the record.
enum class SymbolData { kLeftOut, kOwn, kBound };

// The code and value texts of a symbol's format, or its member (or default) as both; kOwn for a
// symbol bound to nothing, which shows its own content.
SymbolData SymbolTexts(const DSymbolElement& symbol, bool gsSeparators, CellRecord& cell, std::u16string& code,
                       std::u16string& value) {
  if (Evaluates(symbol.formatType, symbol.format, symbol.dataSource))
    return EvaluateCodeTextAt(&cell.script, gsSeparators, symbol.formatType, symbol.format, cell.page, cell.record,
                              code, value)
               ? SymbolData::kBound
               : SymbolData::kLeftOut;
  if (symbol.dataSource.empty()) return SymbolData::kOwn;
  if (!MemberOrDefault(cell, symbol.dataSource, symbol.defaultText, code) || code.empty()) return SymbolData::kLeftOut;
  value = code;
  return SymbolData::kBound;
}

void DrawSymbol2D(DElement& element, kest::gfx::Graphics& graphics, float zoom, CellRecord& cell) {
  auto& symbol = static_cast<DBarcode2D&>(element);
  if (!symbol.printable) return;
  std::u16string code, value;
  const SymbolData data = SymbolTexts(symbol, true, cell, code, value);
  if (data == SymbolData::kLeftOut) return;
  if (data == SymbolData::kBound) symbol.SetText(code, value);
  DrawAsItIs(symbol, graphics, zoom);
}

// A barcode takes only a code its symbology can encode. One without a data source shows its own
// content, as it prints.
void DrawBarcode(DElement& element, kest::gfx::Graphics& graphics, float zoom, CellRecord& cell) {
  auto& barcode = static_cast<DBarcode&>(element);
  if (!barcode.barcodePrintable) return;
  std::u16string code, value;
  const SymbolData data = SymbolTexts(barcode, false, cell, code, value);
  if (data == SymbolData::kLeftOut) return;
  if (data == SymbolData::kBound) {
    if (code.empty() || !BarcodeLib::IsValidBarcodeText(barcode.symbology, code)) return;
    barcode.SetText(code, value);
  }
  DrawAsItIs(barcode, graphics, zoom);
}

void DrawDataTable(DElement& element, kest::gfx::Graphics& graphics, float zoom, CellRecord& cell) {
  auto& table = static_cast<DGrid&>(element);
  if (!table.printable) return;
  table.SetData(RowsOf(cell, table.dataSource), RecordOf(cell), &cell.script);
  DrawAsItIs(table, graphics, zoom);
  table.ReleaseContext();
}

// Without bound rows a panel shows its design rows, as defaults or when it names no data source.
void DrawNutritionFacts(DElement& element, kest::gfx::Graphics& graphics, float zoom, CellRecord& cell) {
  auto& panel = static_cast<DNutritionFacts&>(element);
  if (!panel.printable) return;
  if (panel.dataSource.empty()) {
    panel.SetScriptContext(&cell.script);
  } else {
    std::string rows;
    if (!GetRowArrayMemberText(cell.page, cell.record, panel.dataSource, rows)) {
      Json::Value design(Json::arrayValue);
      rows = cell.printDefaultValues && panel.BuildRowsJson(design) ? WriteStyledJson(design) : kNoRows;
    }
    panel.SetData(rows, RecordOf(cell), &cell.script);
  }
  DrawAsItIs(panel, graphics, zoom);
  panel.ReleaseContext();
}

void DrawCellGrid(DElement& element, kest::gfx::Graphics& graphics, float zoom, CellRecord& cell) {
  auto& grid = static_cast<DCellGrid&>(element);
  if (!grid.printable) return;
  grid.SetData(RowsOf(cell, grid.dataSource), RecordOf(cell), &cell.script);
  DrawAsItIs(grid, graphics, zoom);
  grid.ReleaseContext();
}

using Binder = void (*)(DElement& element, kest::gfx::Graphics& graphics, float zoom, CellRecord& cell);

struct BinderEntry {
  int kind;
  Binder draw;
};

// One entry per element class that binds data; the other kinds draw as loaded.
constexpr BinderEntry kBinders[] = {
    {d_kind::kImage, DrawImage},
    {d_kind::kLabelSingleline, DrawText},
    {d_kind::kLabelMultiline, DrawText},
    {d_kind::kBarcode2D, DrawSymbol2D},
    {d_kind::kBarcode, DrawBarcode},
    {d_kind::kGrid, DrawDataTable},
    {d_kind::kNutritionFacts, DrawNutritionFacts},
    {d_kind::kLabelGrid, DrawCellGrid},
    {d_kind::kBarcodeGrid, DrawCellGrid},
    {d_kind::kBarcode2DGrid, DrawCellGrid},
};

}  // namespace

void DrawBoundElement(DElement& element, kest::gfx::Graphics& graphics, float zoom, CellRecord& cell) {
  for (const BinderEntry& entry : kBinders)
    if (entry.kind == element.kind) return entry.draw(element, graphics, zoom, cell);
  DrawAsItIs(element, graphics, zoom);
}

}  // namespace orvane
