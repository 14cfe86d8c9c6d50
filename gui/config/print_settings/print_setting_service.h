#pragma once
// "服务": print services of the platform, each with one of its printers, as print targets.

#include "gui/config/print_settings/print_setting_page.h"

class QTableWidget;

namespace kest::gui {

class CPrintSettingService : public PrintSettingPage {
 public:
  CPrintSettingService(std::u16string current, const PrintSettingTools& tools, QWidget* parent = nullptr);

  // Makes the selected service the target.
  bool SaveSelection(std::u16string& result) override;

 private:
  void LoadServiceList();
  // The selected row; -1, with "请选中一个服务！", when none is selected.
  int SelectedService();
  // "添加服务": a service and printer from the platform become a new section.
  void OnBnClickedAddService();
  void OnBnClickedDeleteService();

  QTableWidget* list_;
};

}  // namespace kest::gui
