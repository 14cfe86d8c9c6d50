#pragma once
// The form inputs of one record, one row an input; OK copies the page's values into the inputs.

#include "designview/print_control/page_records.h"
#include "gui/data/forms/html_form_dialog.h"

namespace kest::gui {

class CDataFormDlg : public HtmlFormDialog {
 public:
  explicit CDataFormDlg(QWidget* parent = nullptr) : HtmlFormDialog(parent) {}

  // Filled by the caller before the dialog runs, read after OK.
  orvane::FormInputMap inputs;

 protected:
  std::u16string ContentHtml() const override;
  std::vector<std::u16string> ElementIds() const override;
  void OnButtonOk(const QVariantMap& values) override;
};

// The form inputs of many records, one column an input name of the first record.
class CDataListDlg : public HtmlFormDialog {
 public:
  explicit CDataListDlg(QWidget* parent = nullptr) : HtmlFormDialog(parent) {}

  orvane::FormInputMapArray inputs;

 protected:
  std::u16string ContentHtml() const override;
  std::vector<std::u16string> ElementIds() const override;
  void OnButtonOk(const QVariantMap& values) override;
};

}  // namespace kest::gui
