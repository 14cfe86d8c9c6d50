/*
 * Wraps four modal dialogs behind the PreviewDialogs interface. A dialog object lives for a single
 * call: it gets its input, runs through exec(), and its outcome is copied or moved back. The text
 * results are written only after OK, whereas the record inputs return to the caller in either
 * case.
 */
#include "gui/preview/preview_dialogs.h"

#include <memory>
#include <utility>

#include "gui/config/print_settings/print_setting_dlg.h"
#include "gui/data/dialog/data_dlg.h"
#include "gui/data/forms/data_form_dlg.h"
#include "gui/dialog/message_boxes.h"

namespace kest::gui {
namespace {

class RealPreviewDialogs final : public PreviewDialogs {
 public:
  explicit RealPreviewDialogs(MessageBoxes& messages) : messages_(messages) {}

  bool EnterPrintData(const std::vector<std::u16string>& names, std::string& json) override {
    CDataDlg dialog(names, messages_);
    if (dialog.exec() != QDialog::Accepted) return false;
    json = dialog.Result();
    return true;
  }
  bool EditRecord(orvane::FormInputMap& inputs) override {
    CDataFormDlg dialog;
    dialog.inputs.pageIndex = inputs.pageIndex;
    dialog.inputs.recordIndex = inputs.recordIndex;
    // The inputs are moved into the dialog, which leaves the caller's container without them while
    // the dialog runs.
    dialog.inputs.inputs = std::move(inputs.inputs);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Moved back even after Cancel, because the caller's records would otherwise be lost. The
    // return value alone tells whether the user confirmed.
    inputs.inputs = std::move(dialog.inputs.inputs);
    return ok;
  }
  bool EditRecords(orvane::FormInputMapArray& inputs) override {
    CDataListDlg dialog;
    dialog.inputs.maps = std::move(inputs.maps);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // As in EditRecord, the maps go back whatever the answer was.
    inputs.maps = std::move(dialog.inputs.maps);
    return ok;
  }
  bool ChoosePrintPort(const std::u16string& preset, std::u16string& section) override {
    CPrintSetting dialog(preset);
    if (dialog.exec() != QDialog::Accepted) return false;
    section = dialog.Result();
    return true;
  }

 private:
  MessageBoxes& messages_;
};

}  // namespace

std::unique_ptr<PreviewDialogs> MakeStandardPreviewDialogs(MessageBoxes& messages) {
  return std::make_unique<RealPreviewDialogs>(messages);
}

}  // namespace kest::gui
