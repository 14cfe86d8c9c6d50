#pragma once
// One label template as loaded (the page, the tag content, the elements in index order, the key
// and flow names) and what its print calls count and report. The template context is its face;
// the stages of the print road work on it.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/lfx/lfx_format.h"
#include "label/call/print_drops.h"
#include "label/element/k_element.h"
#include "label/page/k_paper.h"
#include "label/rfid/rfid_content.h"

namespace orvane {

struct LoadedTemplate {
  int32_t dpi = 0;
  int32_t initParams = 1;
  int32_t pageCounter = 0;
  LFXPageRecord pageRecord;
  KPaper paper;  // margins may be changed through its setters between loading and printing
  RfidContent rfid;
  // What the last print call dropped; cleared when the next one starts. A drop that fails its record
  // (a budget used up, an element no record can draw) fails the whole call: nothing is handed out.
  PrintDropReport drops;
  std::vector<std::unique_ptr<KElement>> elements;  // in index order
  std::vector<std::u16string> keyNames;
  std::set<std::u16string> flowIds;
  std::map<std::u16string, std::u16string> flowSources;
};

}  // namespace orvane
