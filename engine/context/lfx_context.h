#pragma once
// One loaded label template and the print operations on it; each leaves its result in
// `status` and `message`.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/lfx/lfx_format.h"
#include "engine/rfid/rfid_content.h"
#include "label/element/k_element.h"
#include "label/page/k_paper.h"

namespace orvane {

class LFXContext {
 public:
  LFXContext();
  virtual ~LFXContext();
  LFXContext(const LFXContext&) = delete;
  LFXContext& operator=(const LFXContext&) = delete;

  // Back to the empty state a load starts from; status, message, dpi, initParams and the
  // page are left as they are.
  void Reset();

  // Loads a template held in memory at `dpi` (below 1: the template's own resolution).
  // 0 on success; -1 damaged template, -2 version too old. The bytes are not kept.
  int32_t LoadTemplate(const uint8_t* data, int32_t length, int32_t dpi, int32_t initParams);

  // The flow identifiers with their data-source names as styled JSON; false and an empty
  // text when the template has none.
  bool GetFlowDataSources(std::string& out) const;

  int32_t status = 0;
  int32_t dpi = 0;
  int32_t initParams = 1;
  int32_t pageCounter = 0;
  LFXPageRecord pageRecord;
  KPaper paper;  // margins may be changed through its setters between loading and printing
  RfidContent rfid;
  std::u16string message;
  std::vector<std::unique_ptr<KElement>> elements;  // in index order
  std::vector<std::u16string> keyNames;
  std::set<std::u16string> flowIds;
  std::map<std::u16string, std::u16string> flowSources;

 private:
  int32_t Fail(int32_t code, const char16_t* text);
};

}  // namespace orvane
