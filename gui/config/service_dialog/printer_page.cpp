/*
 * Joins the installed printers from the catalog in setup_ with what the shared file holds for
 * each, and opens the two dialogs for the selected one. The printer's name is also the name of its
 * section, and SelectedPrinter takes it from the first column. The list is read at start, on
 * refresh and after a mapping is accepted.
 */
#include "gui/config/service_dialog/printer_page.h"

#include <QHBoxLayout>
#include <QTableWidget>

#include "common/ini/port_section_keys.h"
#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/editors/printer_map.h"
#include "gui/config/service_dialog/page_parts.h"
#include "gui/config/service_dialog/printer_properties_dlg.h"
#include "gui/dialog/report_list.h"

namespace kest::gui {

// Only a reference to setup is kept, so setup must outlive the page and its button handlers.
CPrinterPage::CPrinterPage(const ServiceDialogSetup& setup, QWidget* parent) : QWidget(parent), setup_(setup) {
  setObjectName(QStringLiteral("printerPage"));
  printers_ = MakeReportList(*this, "printers",
                             {{"打印机", 180}, {"自适应纸张大小", 100}, {"转为黑白图打印", 100}, {"状态", 80}});
  QHBoxLayout* buttons = LayOutListPage(*this, *printers_);
  AddButton(*this, *buttons, "刷新列表", "refreshList", [this] { OnBnClickedRefreshList(); });
  AddButton(*this, *buttons, "打印机属性", "printerProperties", [this] { OnBnClickedPrinterProperties(); });
  AddButton(*this, *buttons, "打印机映射", "printerMapping", [this] { OnBnClickedPrinterMapping(); });
  OnInitDialog();
}

void CPrinterPage::OnInitDialog() { LoadPrinterList(); }

void CPrinterPage::LoadPrinterList() {
  ClearReportList(*printers_);
  DeviceEntryList printers;
  // The old rows are already gone here, so when the catalog finds no printers the list stays
  // empty. A printer without a section shows 否 in both yes/no columns, because those reads default
  // to 0.
  if (setup_.printers->Printers(printers)) {
    for (const auto& [name, port] : printers)
      AddReportRow(*printers_, {ToQString(name), YesNoText(AppIniReadInt(name, u"AutoAdaptive", 0)),
                                YesNoText(AppIniReadInt(name, u"SingleColor", 0)),
                                StateText(AppIniReadInt(name, port_section::kEnable))});
  }
  FitColumns(*printers_);
}

std::u16string CPrinterPage::SelectedPrinter() const { return ToU16(SelectedFirstColumn(*printers_)); }

void CPrinterPage::OnBnClickedRefreshList() { LoadPrinterList(); }

void CPrinterPage::OnBnClickedPrinterProperties() {
  const std::u16string printer = SelectedPrinter();
  if (printer.empty()) return;
  PrinterPropertiesDlg properties(printer, setup_.storePath, *setup_.messages, this);
  // The dialog loads its data in its constructor. If that fails it has no fields or buttons, so it
  // must not be run.
  if (!properties.loaded()) {
    setup_.messages->ShowMessage(window(), QStringLiteral("打印机属性更改失败！"));
    return;
  }
  // The result is not needed: no column shows these settings, and the dialog saves them itself.
  properties.exec();
}

void CPrinterPage::OnBnClickedPrinterMapping() {
  const std::u16string printer = SelectedPrinter();
  if (printer.empty()) return;
  CPrinterMap editor(printer, *setup_.messages, this);
  // The mapping can change the columns shown here, so OK reloads them.
  if (editor.exec() == QDialog::Accepted) LoadPrinterList();
}

}  // namespace kest::gui
