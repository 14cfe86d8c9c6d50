/*
 * Splits the data of a label job into sheets. A lone object or null is one record; an array is
 * checked record by record before anything is stored, so a false return leaves sheets empty.
 */
#include "service/jobs/group_print_data.h"

namespace kest::service {

namespace {

bool IsRecord(const Json::Value& value) { return value.isNull() || value.isObject(); }

}  // namespace

bool GroupPrintData(int recordsPerSheet, const Json::Value& data, std::vector<Json::Value>& sheets) {
  sheets.clear();
  if (IsRecord(data)) {
    if (recordsPerSheet > 1) {
      Json::Value sheet(Json::arrayValue);
      sheet.append(data);
      sheets.push_back(std::move(sheet));
    } else {
      sheets.push_back(data);
    }
    return true;
  }
  if (!data.isArray()) return false;
  for (const Json::Value& record : data)
    if (!IsRecord(record)) {
      sheets.clear();
      return false;
    }
  if (recordsPerSheet <= 1) {
    for (const Json::Value& record : data) sheets.push_back(record);
    return true;
  }
  const Json::ArrayIndex count = data.size();
  const auto perSheet = static_cast<Json::ArrayIndex>(recordsPerSheet);
  // Five records at two per sheet give first = 0, 2, 4 and sheets of 2, 2 and 1. An empty array
  // skips the loop and returns true with no sheets.
  for (Json::ArrayIndex first = 0; first < count; first += perSheet) {
    Json::Value sheet(Json::arrayValue);
    for (Json::ArrayIndex i = first; i < count && i - first < perSheet; ++i) sheet.append(data[i]);
    sheets.push_back(std::move(sheet));
  }
  return true;
}

}  // namespace kest::service
