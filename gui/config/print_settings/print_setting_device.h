#pragma once
// "打印机": the installed printers as print targets, with their properties and print parameters.

#include "gui/config/print_settings/print_setting_page.h"

class QTableWidget;

namespace kest::gui {

class CPrintSettingDevice : public PrintSettingPage {
 public:
  CPrintSettingDevice(std::u16string current, const PrintSettingTools& tools, QWidget* parent = nullptr);

  // Makes the selected printer the target ("LOCAL").
  bool SaveSelection(std::u16string& result) override;

 private:
  void LoadPrinterList();
  // The selected printer's name; false, with "请选中一个打印机", when none is selected.
  bool SelectedPrinter(std::u16string& name);
  void OnBnClickedProperties();
  void OnBnClickedPrintParams();

  QTableWidget* list_;
};

}  // namespace kest::gui
