/*
 * Keeps the state of the print preview control: the template last read, what its elements bind,
 * and the pages of print data. LoadLabel empties the control, lets the reader fill paper, elements
 * and store, and then derives the bindings from the elements. RebuildRows freezes the text of the
 * pages present at that moment, so it has to run again after pages are appended or replaced.
 */
#include "designview/print_control/ui_base_print.h"

#include "common/json/json_bytes.h"
#include "designview/element/d_element.h"
#include "designview/element/d_kinds.h"
#include "engine/lfx/lfx_element_names.h"

namespace orvane {

UIBasePrint::UIBasePrint(UIBaseManager* manager, kest::window::MessageBoxes& messageBoxes)
    : UIControl(manager), messageBoxes_(messageBoxes) {
  Layout();
}

// Members are destroyed in reverse order of declaration, which would take the store before the
// elements that point into it; Reset empties the elements first.
UIBasePrint::~UIBasePrint() { Reset(); }

int UIBasePrint::LoadLabel(const std::u16string& labelTitle, const uint8_t* data, size_t length) {
  // The reader only adds to elements and store, so the old template has to go before it runs. This
  // is also what leaves the control empty when the reader refuses.
  Reset();
  if (!ReadLfxLabel(data, length, paper, elements, store, messageBoxes_)) return -1;
  title = labelTitle;
  templateBytes.assign(data, data + length);
  loaded = true;
  // Walks the elements just read, so it cannot run before the reader.
  CollectVariables();
  Layout();
  return 0;
}

void UIBasePrint::Reset() {
  ClearPrintData();
  tableRowsPerPage = 0;
  tableDataSource.clear();
  title.clear();
  flowIds.clear();
  keywordNames.clear();
  flowMap.clear();
  variables.clear();
  formats.clear();
  loaded = false;
  // The elements point to the bitmaps and paths: they go first.
  elements.clear();
  store.bitmaps.clear();
  store.paths.clear();
}

void UIBasePrint::GetVariableNames(std::vector<std::u16string>& out) const {
  std::u16string name;
  for (const auto& [id, element] : elements) {
    switch (element->kind) {
      case d_kind::kImage:
      case d_kind::kLabelSingleline:
      case d_kind::kLabelMultiline:
      case d_kind::kBarcode2D:
      case d_kind::kBarcode:
        if (element->GetDataSource(name)) out.push_back(name);
        break;
      default:
        break;
    }
  }
}

bool UIBasePrint::GetVariable(const std::u16string& name, VariableFormat& out) const {
  const auto found = formats.find(name);
  if (found == formats.end()) return false;
  out = found->second;
  return true;
}

bool UIBasePrint::GetFlowDataSources(std::string& out) const {
  return lfx::WriteFlowDataSources(flowIds, flowMap, out);
}

void UIBasePrint::ClearPrintData() {
  snapshotIndex.clear();
  rowSnapshots.clear();
  pages.clear();
  imageCache.clear();
}

void UIBasePrint::RebuildRows() {
  snapshotIndex.clear();
  rowSnapshots.clear();
  if (variables.empty()) return;
  for (size_t i = 0; i < pages.size(); ++i) {
    // Missing pages get no snapshot, so the two indexes can drift apart: with pages 0 and 2
    // present and 1 null, snapshotIndex maps 0 to 0 and 2 to 1.
    if (pages[i] == nullptr) continue;
    rowSnapshots.push_back(WriteStyledJson(pages[i]->data));
    snapshotIndex[int(i)] = rowSnapshots.size() - 1;
  }
}

void UIBasePrint::SetRowState(int pageIndex, int state, const std::u16string& stateMessage) {
  if (!HasPage(pageIndex)) return;
  pages[size_t(pageIndex)]->state = state;
  pages[size_t(pageIndex)]->message = stateMessage;
}

bool UIBasePrint::HasPage(int pageIndex) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return pageIndex >= 0 && size_t(pageIndex) < pages.size() && pages[size_t(pageIndex)] != nullptr;
}

}  // namespace orvane
