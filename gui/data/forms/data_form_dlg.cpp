/*
 * Connects form records with the HTML elements that edit them. Each dialog turns its inputs into a
 * table, lists the element ids to read, and at OK looks up the returned values under the same ids.
 * The ids must therefore be computed alike in all three steps, and the inputs must not change
 * while the page is shown.
 */
#include "gui/data/forms/data_form_dlg.h"

#include "gui/data/forms/form_html.h"

namespace kest::gui {
namespace {

// The page's text of the element, when it has one.
bool ElementValue(const QVariantMap& values, const std::u16string& id, std::u16string& text) {
  const auto found = values.find(QString::fromStdU16String(id));
  // The text stays untouched, so an input whose element is absent keeps its old value.
  if (found == values.end()) return false;
  text = found->toString().toStdU16String();
  return true;
}

}  // namespace

std::u16string CDataFormDlg::ContentHtml() const { return FormTableHtml(inputs); }

std::vector<std::u16string> CDataFormDlg::ElementIds() const {
  std::vector<std::u16string> ids;
  for (const auto& entry : inputs.inputs) ids.push_back(InputElementId(entry.first));
  return ids;
}

void CDataFormDlg::OnButtonOk(const QVariantMap& values) {
  for (auto& [name, input] : inputs.inputs) ElementValue(values, InputElementId(name), input->value);
}

std::u16string CDataListDlg::ContentHtml() const { return ListTableHtml(inputs); }

// The names of the first record, looked up in every record.
std::vector<std::u16string> CDataListDlg::ElementIds() const {
  std::vector<std::u16string> ids;
  if (inputs.maps.empty()) return ids;
  // Two names in the first record and three records give six ids, including those for names a
  // later record lacks.
  for (const auto& map : inputs.maps)
    for (const auto& entry : inputs.maps.front()->inputs) ids.push_back(ListElementId(entry.first, *map));
  return ids;
}

void CDataListDlg::OnButtonOk(const QVariantMap& values) {
  if (inputs.maps.empty()) return;
  for (const auto& map : inputs.maps) {
    for (const auto& entry : inputs.maps.front()->inputs) {
      const auto input = map->inputs.find(entry.first);
      std::u16string text;
      // Records may lack a name of the first record; there is then no input to write to.
      if (ElementValue(values, ListElementId(entry.first, *map), text) && input != map->inputs.end())
        input->second->value = text;
    }
  }
}

}  // namespace kest::gui
