/*
 * Holds the parsed data rows of one print record and passes them one at a time to the cell source.
 * Bind must come first: it replaces the data, numbers the rows and keeps the source. The three
 * text methods then clear their outputs and go through WithRow, which checks the row index and
 * lends the record to the row when asked.
 */
#include "label/grid/grid_rows.h"

#include "common/json/json_bytes.h"
#include "label/grid/grid_cell_source.h"

namespace orvane {

namespace {

constexpr char kRowNumber[] = "$表格行号$";
constexpr char kRowTotal[] = "$表格总行数$";
constexpr char kRootObject[] = "$根对象$";

// Members the data already has win over the computed ones, so a row can carry its own number or
// total.
void AddRowVariables(Json::Value& row, Json::Value::UInt number, Json::Value::UInt total) {
  if (!row.isMember(kRowNumber)) row[kRowNumber] = Json::Value(number);
  if (!row.isMember(kRowTotal)) row[kRowTotal] = Json::Value(total);
}

}  // namespace

bool GridRows::Bind(std::string_view dataText, const Json::Value& record, GridCellSource* source, bool rootObject) {
  // Cleared before any return, so a failed or empty bind leaves no rows of the previous record
  // behind.
  data_ = Json::Value();
  root_ = Json::Value();
  rootObject_ = false;
  source_ = source;
  if (dataText.empty()) return false;
  Json::Value parsed;
  if (!ParseJsonBytes(dataText.data(), dataText.size(), parsed)) return false;
  data_ = std::move(parsed);
  const bool rowList = data_.isArray() || data_.isNull();
  if (rowList) {
    const Json::Value::UInt n = data_.size();
    for (Json::Value::UInt i = 0; i < n; ++i) {
      Json::Value& row = data_[i];
      // A null row becomes an empty object so that it can hold the variables; strings, numbers and
      // nested arrays stay as they are and get none. Numbers start at 1: three rows get 1, 2 and
      // 3, each with total 3.
      if (row.isNull()) row = Json::Value(Json::objectValue);
      if (row.isObject()) AddRowVariables(row, i + 1, n);
    }
  } else if (data_.isObject()) {
    // A single object is numbered as row 1 of 1, yet it is not a row list: Bind returns false and
    // Count stays 0.
    AddRowVariables(data_, 1, 1);
  }
  if (rootObject && (data_.isArray() || data_.isObject())) {
    rootObject_ = true;
    root_ = record;
  }
  return rowList;
}

template <typename Use>
bool GridRows::WithRow(size_t k, Use&& use) const {
  if (source_ == nullptr || !data_.isArray() || k >= data_.size()) return false;
  Json::Value& row = data_[static_cast<Json::ArrayIndex>(k)];
  // Rows that need no record, cannot hold members or bring their own root member are used
  // unchanged.
  if (!rootObject_ || !row.isObject() || row.isMember(kRootObject)) return use(static_cast<const Json::Value&>(row));
  // The one copy of the record is lent to the row for this evaluation: swapped in and out, never copied.
  row[kRootObject].swap(root_);
  // While this runs, root_ holds the null the new member started with, so evaluations on one
  // GridRows must not overlap, const or not.
  const bool result = use(static_cast<const Json::Value&>(row));
  row[kRootObject].swap(root_);
  // After the swap back the member is null. Left in place, it would pass for the row's own at the
  // next call, and the record would no longer be attached.
  row.removeMember(kRootObject);
  return result;
}

bool GridRows::EvaluateText(size_t k, uint8_t kind, const std::u16string& format, std::u16string& out) const {
  out.clear();
  return WithRow(k, [&](const Json::Value& row) { return source_->EvaluateText(kind, format, row, out); });
}

bool GridRows::EvaluateCodeText(size_t k, uint8_t kind, const std::u16string& format, std::u16string& value,
                                std::u16string& display) const {
  value.clear();
  display.clear();
  return WithRow(k, [&](const Json::Value& row) {
    return source_->EvaluateCodeText(kind, format, row, value, display);
  });
}

bool GridRows::MemberText(size_t k, const std::u16string& key, std::u16string& out) const {
  out.clear();
  return WithRow(k, [&](const Json::Value& row) { return source_->MemberText(row, key, out); });
}

}  // namespace orvane
