/*
 * Reads data-source, key and flow fields at offsets that depend on the record code, and turns the
 * collected flow names into JSON. Registration adds to three containers the caller owns, one call
 * per record. The JSON step then joins the identifier set with the name map, so both should come
 * from the same registrations.
 */
#include "engine/lfx/lfx_element_names.h"

#include <json/value.h>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "engine/lfx/lfx_format.h"

namespace orvane::lfx {

namespace {

struct NameFields {
  int32_t code;
  int32_t dataSource;
  int32_t keyFlag;    // -1: the record has none
  int32_t flowFlag;   // -1: the record has none
  int32_t flowId;
};

// Each text field is 50 bytes, so in the first three rows the flow identifier directly follows the
// data source: 148 + 50 = 198. In the grid rows a keyFlag of -1 makes registration return before
// flowFlag or flowId is used as an offset.
constexpr NameFields kNameFields[] = {
    {kCodeText, 148, 8, 5, 198},
    {kCodeBarcode, 210, 6, 4, 260},
    {kCodeBarcode2D, 214, 5, 3, 264},
    {kCodeTextGrid, 156, -1, -1, 0},
    {kCodeBarcodeGrid, 238, -1, -1, 0},
    {kCodeBarcode2DGrid, 254, -1, -1, 0},
};

const NameFields* FindNameFields(int32_t code) {
  for (const NameFields& fields : kNameFields)
    if (fields.code == code) return &fields;
  return nullptr;
}

}  // namespace

std::u16string DataSourceNameOf(const ElementFrame& frame) {
  const NameFields* fields = FindNameFields(frame.code);
  if (fields == nullptr) return {};
  return ReadUtf8Field(frame.record.data + fields->dataSource, kFixedTextSize);
}

void RegisterElementNames(const ElementFrame& frame, std::vector<std::u16string>& keyNames,
                          std::set<std::u16string>& flowIds,
                          std::map<std::u16string, std::u16string>& flowSources) {
  const NameFields* fields = FindNameFields(frame.code);
  if (fields == nullptr || fields->keyFlag < 0) return;
  std::u16string name = ReadUtf8Field(frame.record.data + fields->dataSource, kFixedTextSize);
  // Without a data-source name nothing is registered, even when the key or flow flag is set.
  if (name.empty()) return;
  const uint8_t* record = frame.record.data;
  // The two flags are independent, so one record can be both key and flow. Repeated names stay
  // repeated here.
  if (record[fields->keyFlag] != 0) keyNames.push_back(name);
  if (record[fields->flowFlag] == 0) return;
  std::u16string flowId = ReadUtf8Field(record + fields->flowId, kFixedTextSize);
  if (flowId.empty()) return;
  flowIds.insert(flowId);
  // A name keeps the first identifier registered for it. If A comes with flow 1 and later with
  // flow 2, flowIds holds both but flowSources maps A to 1 only.
  flowSources.emplace(std::move(name), std::move(flowId));
}

bool WriteFlowDataSources(const std::set<std::u16string>& flowIds,
                          const std::map<std::u16string, std::u16string>& flowSources, std::string& out) {
  Json::Value result(Json::arrayValue);
  std::string utf8;
  for (const std::u16string& flowId : flowIds) {
    Json::Value names(Json::arrayValue);
    for (const auto& [name, id] : flowSources)
      if (id == flowId) names.append(WideToUtf8(name, utf8));
    // An identifier can end up without names when its only name was already mapped to another
    // flow.
    if (names.empty()) continue;
    Json::Value entry(Json::objectValue);
    entry["FFlowID"] = WideToUtf8(flowId, utf8);
    entry["FDataSource"] = std::move(names);
    result.append(std::move(entry));
  }
  if (result.empty()) {
    out.clear();
    return false;
  }
  out = WriteStyledJson(result);
  return true;
}

}  // namespace orvane::lfx
