#include "engine/context/lfx_context.h"

#include <json/value.h>


#include "common/text/text_convert.h"
#include "common/json/json_bytes.h"

namespace orvane {

// Before the first load the page is one cell of no size.
LFXContext::LFXContext() {
  paper.rows = 1;
  paper.columns = 1;
}

LFXContext::~LFXContext() { Reset(); }

void LFXContext::Reset() {
  pageRecord = LFXPageRecord{};
  flowIds.clear();
  flowSources.clear();
  keyNames.clear();
  elements.clear();
  rfid.enabled = false;
  pageCounter = 0;
}

int32_t LFXContext::Fail(int32_t code, const char16_t* text) {
  status = code;
  message = text;
  return code;
}

int32_t LFXContext::Fail(int32_t code, const std::u16string& text) {
  status = code;
  message = text;
  return code;
}

int32_t LFXContext::Succeed(const char16_t* text) {
  status = 0;
  message = text;
  return 0;
}

bool LFXContext::GetFlowDataSources(std::string& out) const {
  Json::Value result(Json::arrayValue);
  std::string utf8;
  for (const std::u16string& flowId : flowIds) {
    Json::Value names(Json::arrayValue);
    for (const auto& [name, id] : flowSources)
      if (id == flowId) names.append(WideToUtf8(name, utf8));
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

}  // namespace orvane
