#pragma once
// "服务配置": what the service runs with, on three pages: "服务" (the `Server` section, written when
// the dialog ends with OK), "端口" and "打印机" (written by their editors at once, so Cancel keeps
// what they wrote).

#include <QDialog>

#include "gui/config/service_dialog/service_dialog_setup.h"

class QTabWidget;

namespace kest::gui {

class CBasePage;
class CPortPage;
class CPrinterPage;

class CSettingDlg : public QDialog {
 public:
  explicit CSettingDlg(ServiceDialogSetup setup = {}, QWidget* parent = nullptr);

 private:
  void OnInitDialog();
  // Saves the service page and ends the dialog; when that fails the service page comes to the
  // front and the dialog stays.
  void OnBnClickedOk();

  ServiceDialogSetup setup_;
  QTabWidget* tab_;
  CBasePage* basePage_;
  CPortPage* portPage_;
  CPrinterPage* printerPage_;
};

}  // namespace kest::gui
