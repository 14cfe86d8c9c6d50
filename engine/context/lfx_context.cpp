#include "engine/context/lfx_context.h"

#include "engine/lfx/lfx_element_names.h"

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
  return lfx::WriteFlowDataSources(flowIds, flowSources, out);
}

}  // namespace orvane
