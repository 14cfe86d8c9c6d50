#pragma once
// "打印设置-请选择一个目标端口或打印机": where the GUI's own printing goes. OK saves the choice of the
// page shown and ends the dialog with it as the result; the editors and deletions of the pages
// write the file at once, and Cancel undoes none of them.

#include <QDialog>

#include <string>

#include "gui/config/print_settings/print_setting_tools.h"

class QTabWidget;

namespace kest::gui {

class PrintSettingPage;

class CPrintSetting : public QDialog {
 public:
  // current: the section name of the current print target (may be empty).
  explicit CPrintSetting(std::u16string current, PrintSettingTools tools = {}, QWidget* parent = nullptr);

  // The chosen target's section name after OK; the current target before.
  const std::u16string& Result() const { return result_; }

 private:
  void OnInitDialog();
  void OnBnClickedOk();

  PrintSettingTools tools_;
  std::u16string result_;
  QTabWidget* tabs_;
  PrintSettingPage* pages_[5];  // devices, ports, files, services, server
};

}  // namespace kest::gui
