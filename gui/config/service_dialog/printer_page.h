#pragma once
// "打印机": the installed printers, how the service prints to each (its mapping section of the
// shared file) and the settings saved for it.

#include <QWidget>

#include <string>

#include "gui/config/service_dialog/service_dialog_setup.h"

class QTableWidget;

namespace kest::gui {

class CPrinterPage : public QWidget {
 public:
  CPrinterPage(const ServiceDialogSetup& setup, QWidget* parent);

 private:
  void OnInitDialog();
  // One row per installed printer: name, its section's `AutoAdaptive`, `SingleColor`, state.
  void LoadPrinterList();
  void OnBnClickedRefreshList();
  // The printer's properties; OK there saves them for the service.
  void OnBnClickedPrinterProperties();
  // `CPrinterMap` for the selected printer; OK reads the list again.
  void OnBnClickedPrinterMapping();
  std::u16string SelectedPrinter() const;

  const ServiceDialogSetup& setup_;
  QTableWidget* printers_;
};

}  // namespace kest::gui
