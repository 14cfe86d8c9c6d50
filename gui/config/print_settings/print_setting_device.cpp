/*
 * Lists the installed printers and lets the user make one of them the print target. The list comes
 * from the printer catalog in tools_, while the print-settings file is written when print
 * parameters or the target are saved. The actions on a printer go through SelectedPrinter, which
 * tells the user itself when nothing is selected, so its callers just stop.
 */
#include "gui/config/print_settings/print_setting_device.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTableWidget>

#include "gui/config/editors/editor_support.h"
#include "gui/config/print_settings/driver_target_editor.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/config/print_settings/target_list.h"
#include "gui/config/service_dialog/page_parts.h"
#include "gui/dialog/report_list.h"

namespace kest::gui {

CPrintSettingDevice::CPrintSettingDevice(std::u16string current, const PrintSettingTools& tools, QWidget* parent)
    : PrintSettingPage(std::move(current), tools, parent) {
  list_ = MakeReportList(*this, "printers", {{"打印机", 180}, {"类型", 100}, {"状态", 100}});
  QHBoxLayout* buttons = LayOutListPage(*this, *list_);
  // Inserting at 0 puts the refresh button ahead of whatever the page layout has already placed in
  // the row.
  buttons->insertWidget(0, AddButton(*this, *buttons, "刷新列表", "refresh", [this] { LoadPrinterList(); }));
  AddButton(*this, *buttons, "打印机属性", "properties", [this] { OnBnClickedProperties(); });
  AddButton(*this, *buttons, "打印参数", "printParams", [this] { OnBnClickedPrintParams(); });
  LoadPrinterList();
}

void CPrintSettingDevice::LoadPrinterList() {
  // The refresh button runs this again, so without emptying the list first the printers would
  // appear twice.
  ClearReportList(*list_);
  DeviceEntryList printers;
  tools_.printers->Printers(printers);
  for (const auto& [name, port] : printers)
    AddTargetRow(*list_, 2, {ToQString(name), ToQString(kPrinterTarget)}, name, current_, TargetMatch::kPrinter);
  FitColumns(*list_);
}

bool CPrintSettingDevice::SelectedPrinter(std::u16string& name) {
  const int row = SelectedRow(*list_);
  if (row < 0) {
    messages().ShowMessage(this, QStringLiteral("请选中一个打印机"));
    return false;
  }
  // Column 0 holds the printer name, which also serves as its section name in the print-settings
  // file.
  name = CellText(*list_, row, 0);
  return true;
}

void CPrintSettingDevice::OnBnClickedProperties() {
  std::u16string printer;
  if (SelectedPrinter(printer)) tools_.showPrinterProperties(this, printer, messages());
}

void CPrintSettingDevice::OnBnClickedPrintParams() {
  std::u16string printer;
  if (!SelectedPrinter(printer)) return;
  // The editor saves on its own OK, whether or not this printer is later made the target.
  CEditDriverDlg editor(printer, messages(), this);
  editor.exec();
}

bool CPrintSettingDevice::SaveSelection(std::u16string& result) {
  std::u16string printer;
  // The target is saved only once a printer is known, and the result is set only after that save
  // succeeds, so a failure leaves the caller's string alone.
  if (!SelectedPrinter(printer) || !SaveTarget(printer, kPrinterTarget)) return false;
  result = printer;
  return true;
}

}  // namespace kest::gui
