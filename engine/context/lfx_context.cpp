// The template context's life and load, and the binding of its records.

#include "engine/context/lfx_context.h"

#include <utility>

#include "engine/binding/record_binding.h"
#include "engine/lfx/lfx_element_names.h"
#include "engine/lfx/lfx_loader.h"

namespace orvane {

// Before the first load the page is one cell of no size.
LFXContext::LFXContext() {
  // Reset leaves the page alone, so the single cell is set here, once, and not each time the
  // template is emptied.
  paper.rows = 1;
  paper.columns = 1;
}

LFXContext::~LFXContext() { Reset(); }

// Runs before each load and on destruction. Clearing the page counter along with the elements
// makes page numbering start again with the next template.
void LFXContext::Reset() {
  pageRecord = LFXPageRecord{};
  flowIds.clear();
  flowSources.clear();
  keyNames.clear();
  elements.clear();
  rfid.enabled = false;
  pageCounter = 0;
}

int32_t LFXContext::Report(PrintOutcome outcome) {
  status = outcome.status;
  message = std::move(outcome.message);
  return status;
}

int32_t LFXContext::ReportFailure(PrintOutcome outcome) {
  // A success returns a plain 0 and not the stored status, which may still hold an older failure:
  // after a load that ended with -1, a successful render returns 0 while status stays -1.
  return outcome.status != 0 ? Report(std::move(outcome)) : 0;
}

int32_t LFXContext::LoadTemplate(const uint8_t* data, int32_t length, int32_t loadDpi, int32_t initParamsFlag) {
  // The old template is dropped before the new bytes are read, so a failed load does not bring it
  // back; initParams, however, changes only when the load succeeds.
  Reset();
  PrintOutcome loaded = lfx::LoadTemplate(data, length, loadDpi, *this);
  if (loaded.status == 0) initParams = initParamsFlag;
  return Report(std::move(loaded));
}

bool LFXContext::GetFlowDataSources(std::string& out) const {
  return lfx::WriteFlowDataSources(flowIds, flowSources, out);
}

void LFXContext::UpdatePageNumber(Json::Value& record) { NumberPage(*this, record); }

void LFXContext::EncodeRecord(int32_t printDefault, Json::Value& record, BaseEncoder& encoder, int32_t dx,
                              int32_t dy) {
  EncodeRecordElements(*this, printDefault, record, encoder, dx, dy);
}

void LFXContext::DrawRecord(int32_t printDefault, Json::Value& record, kest::gfx::Graphics& graphics, int32_t mono) {
  DrawRecordElements(*this, printDefault, record, graphics, mono != 0);
}

}  // namespace orvane
