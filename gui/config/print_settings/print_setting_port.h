#pragma once
// "端口": the preset LPT and COM ports and the USB, network, DASCOM and BaoBi targets of the file,
// with their editors.

#include "gui/config/print_settings/print_setting_page.h"

class QTableWidget;

namespace kest::gui {

class CPrintSettingPort : public PrintSettingPage {
 public:
  CPrintSettingPort(std::u16string current, const PrintSettingTools& tools, QWidget* parent = nullptr);

  // Makes the selected port the target, with the type the print road opens.
  bool SaveSelection(std::u16string& result) override;

 private:
  void LoadPortList();
  // The selected row; -1, with "请选中一个端口！", when none is selected.
  int SelectedPort();
  void OnBnClickedAddPort();
  void OnBnClickedDeletePort();
  void OnBnClickedConfigPort();
  // The DASCOM port editor for the section (empty: a new one); true after OK.
  bool EditDascomTarget(const std::u16string& section);

  QTableWidget* list_;
};

}  // namespace kest::gui
