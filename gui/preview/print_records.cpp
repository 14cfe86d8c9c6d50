/*
 * Turns print records into the pages of the print control. ApplyCopyCounts writes evaluated copies
 * into the records, ExpandSerialCopies returns a longer array with the serial copies, and
 * BuildPages numbers the records it gets and replaces the control's pages. Serial expansion has to
 * come before BuildPages if the copies are to count in the page numbers.
 */
#include "gui/preview/print_records.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "common/text/text_encode.h"
#include "designview/print_control/page_records.h"
#include "designview/print_control/ui_base_print.h"
#include "engine/datasource/text_evaluation.h"
#include "label/data/lua_data_map.h"

namespace orvane {
namespace {

// Null passes because JsonCpp turns a null value into an object when a member is assigned; other
// non-objects cannot take members.
bool IsRecord(const Json::Value& record) { return record.isNull() || record.isObject(); }

// The record's count from the template's data source of that name: an integer above 0, else false.
bool EvaluatedCount(const UIBasePrint& print, const std::u16string& name, const Json::Value& record, int& count) {
  VariableFormat format;
  if (!print.GetVariable(name, format)) return false;
  LuaDataMap script;
  std::u16string text;
  if (!EvaluateText(&script, true, format.formatType, format.format, record, text)) return false;
  int value = 0;
  if (!TryParseInt(text, value) || value <= 0) return false;
  // Written only on success, so after false the caller's count is unchanged.
  count = value;
  return true;
}

int CappedProduct(int base, int factor) {
  // The product is taken in 64 bits before the cap, so large factors cannot overflow: 200 times 60
  // is 12000 and becomes 10000.
  return static_cast<int>(std::min<int64_t>(int64_t{base} * factor, kMaxPrintCopies));
}

// The record is taken by value, so numbering it leaves the caller's record alone; append stores a
// copy for each k.
void AppendNumbered(Json::Value& out, Json::Value record, int copies) {
  record[kSerialCopiesMember] = copies;
  for (int k = 1; k <= copies; ++k) {
    record[kSerialNumberMember] = k;
    out.append(record);
  }
}

}  // namespace

void ApplyCopyCounts(const UIBasePrint& print, Json::Value& records) {
  VariableFormat format;
  if (!records.isArray() || !print.GetVariable(kPrintCopiesName, format)) return;
  for (Json::Value& record : records) {
    int copies = 0;
    if (IsRecord(record) && EvaluatedCount(print, kPrintCopiesName, record, copies))
      record[kPrintCopiesMember] = std::min(copies, kMaxPrintCopies);
  }
}

Json::Value ExpandSerialCopies(const UIBasePrint& print, const Json::Value& records, int serialCopies) {
  Json::Value out(Json::arrayValue);
  if (!records.isArray()) return out;
  VariableFormat format;
  // Decided once for all records: when the template has this source, a record's own member is not
  // consulted, even if the evaluation fails.
  const bool evaluated = print.GetVariable(kSerialCopiesName, format);
  for (const Json::Value& record : records) {
    if (!IsRecord(record)) continue;
    int own = 0;
    if (evaluated) {
      if (EvaluatedCount(print, kSerialCopiesName, record, own)) {
        // The numbers run through the whole product: serialCopies 2 with an own count of 3 gives 1
        // to 6, not 1 to 3 twice.
        AppendNumbered(out, record, CappedProduct(serialCopies, own));
      } else {
        Json::Value copy = record;
        copy[kSerialCopiesMember] = serialCopies;
        for (int k = 0; k < serialCopies; ++k) out.append(copy);
      }
    } else if (GetSerialCopies(record, own) && own > 0) {
      AppendNumbered(out, record, CappedProduct(serialCopies, own));
    } else {
      AppendNumbered(out, record, serialCopies);
    }
  }
  return out;
}

int LabelsPerSheet(const UIBasePrint& print) {
  // Raising both factors to at least 1 also keeps BuildPages from dividing by zero.
  return static_cast<int>(std::min<int64_t>(int64_t{std::max(1, print.paper.columns)} * std::max(1, print.paper.rows),
                                            INT32_MAX));
}

int BuildPages(UIBasePrint& print, Json::Value& records, bool group) {
  // Cleared before the check, so records that are no array leave the control without pages.
  print.ClearPrintData();
  if (!records.isArray()) return 0;
  const int count = static_cast<int>(records.size());
  const int cells = LabelsPerSheet(print);
  const bool sheets = group && cells > 1;
  for (int i = 0; i < count; ++i) {
    Json::Value& record = records[Json::ArrayIndex(i)];
    // Numbers and total count records, not sheets, and are written into the caller's records too.
    // Five records on sheets of 2 are numbered 1 to 5 of 5, while the function returns 3.
    record[kPageNumberMember] = i + 1;
    record[kPageCountMember] = count;
    if (!sheets) {
      auto page = std::make_unique<JsonRowValue>();
      page->data = record;
      print.pages.push_back(std::move(page));
      continue;
    }
    // A new sheet starts at each multiple of cells: with 2 cells and 5 records at i = 0, 2 and 4,
    // the last sheet holding one record.
    if (i % cells == 0) {
      auto page = std::make_unique<JsonRowValue>();
      page->data = Json::Value(Json::arrayValue);
      print.pages.push_back(std::move(page));
    }
    print.pages.back()->data.append(record);
  }
  return static_cast<int>(print.pages.size());
}

}  // namespace orvane
