/*
 * Answers the kernels' requests for a choice with modal dialogs. Each method writes its output
 * argument only after the dialog was accepted; otherwise it returns false and the argument keeps
 * its value. The dialogs report through the shared messages_.
 */
#include "gui/tray/program_kernel_dialogs.h"

#include "gui/config/print_settings/print_setting_dlg.h"
#include "gui/kernel/label_picker/label_list_dlg.h"
#include "gui/pickers/service_grid_dlg.h"
#include "gui/pickers/service_list_dlg.h"

namespace kest::gui {

bool ProgramKernelDialogs::ChoosePrintPort(std::u16string& section) {
  PrintSettingTools tools;
  tools.messages = &messages_;
  CPrintSetting dialog({}, tools);
  if (dialog.exec() != QDialog::Accepted) return false;
  section = dialog.Result();
  return true;
}

bool ProgramKernelDialogs::ChooseLabel(LabelChoice& choice) {
  CLabelListDlg dialog({}, messages_);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.Result();
  return true;
}

bool ProgramKernelDialogs::ChooseService(bool withPrinter, ServiceChoice& choice) {
  // Only the grid dialog yields a printer name; the list dialog's choice carries an empty one,
  // which replaces whatever the caller had there.
  if (withPrinter) {
    CServiceGridDlg dialog(messages_);
    if (dialog.exec() != QDialog::Accepted) return false;
    choice = {dialog.ServiceId(), dialog.ServiceName(), dialog.PrinterName()};
    return true;
  }
  CServiceListDlg dialog(messages_);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = {dialog.ServiceId(), dialog.ServiceName(), {}};
  return true;
}

}  // namespace kest::gui
