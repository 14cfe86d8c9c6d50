// The form inputs of the print control's pages, and their edits written back.

#include "designview/print_control/ui_base_print.h"

namespace orvane {

// Rebuilds the map for one record from two sources: value comes from the page's current data,
// initialValue from the text snapshot, which is parsed again on each call. GetRowMemberText leaves
// its output alone on failure, so a missing page, record or member gives an empty string rather
// than an error.
void UIBasePrint::FillRecordInputs(int pageIndex, int record, FormInputMap& map) const {
  map.Clear();
  if (variables.empty()) return;
  const Json::Value none;
  const Json::Value* page = HasPage(pageIndex) ? &pages[size_t(pageIndex)]->data : &none;
  // Stays null when the page has no snapshot or its text does not parse. Null counts as a record
  // without members, so the initial values are then simply empty.
  Json::Value snapshot;
  if (const auto found = snapshotIndex.find(pageIndex); page != &none && found != snapshotIndex.end())
    ParseJsonRow(snapshot, rowSnapshots[found->second]);
  for (const FormVariable& variable : variables) {
    // The first variable of a name decides the input's kind and options; later ones of the same
    // name are skipped.
    if (map.inputs.count(variable.name) != 0) continue;
    auto input = std::make_unique<FormInput>();
    input->inputKind = variable.inputKind;
    input->inputOptions = variable.inputOptions;
    GetRowMemberText(*page, record, variable.name, input->value);
    GetRowMemberText(snapshot, record, variable.name, input->initialValue);
    map.inputs.emplace(variable.name, std::move(input));
  }
}

// Takes record 0, which is the whole page for an object and the first element for an array.
void UIBasePrint::FillInputMap(int pageIndex, FormInputMap& map) const { FillRecordInputs(pageIndex, 0, map); }

// Appends one map per record without clearing the array, which is what lets FillAllInputMaps
// collect the pages one after another.
void UIBasePrint::FillRowInputs(int pageIndex, FormInputMapArray& array) const {
  if (variables.empty() || !HasPage(pageIndex)) return;
  const int count = PageRecordCount(pages[size_t(pageIndex)]->data);
  for (int record = 0; record < count; ++record) {
    auto map = std::make_unique<FormInputMap>(pageIndex, record);
    FillRecordInputs(pageIndex, record, *map);
    array.maps.push_back(std::move(map));
  }
}

void UIBasePrint::FillAllInputMaps(FormInputMapArray& array) const {
  if (variables.empty()) return;
  for (size_t i = 0; i < pages.size(); ++i) FillRowInputs(int(i), array);
}

// Each map carries its own page and record index, so the order of the array does not matter and
// maps of pages that are gone are skipped. Values are stored as JSON strings: a number 5 comes
// back as "5". The result is true as soon as one value is written, even if it equals the old one.
bool UIBasePrint::StoreInputValues(const FormInputMapArray& array) {
  if (variables.empty() || array.maps.empty()) return false;
  bool written = false;
  for (const auto& map : array.maps) {
    if (map == nullptr || !HasPage(map->pageIndex)) continue;
    Json::Value& page = pages[size_t(map->pageIndex)]->data;
    for (const auto& [name, input] : map->inputs)
      if (input != nullptr && SetRowMemberW(page, map->recordIndex, name, input->value)) written = true;
  }
  return written;
}

}  // namespace orvane
