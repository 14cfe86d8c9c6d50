#pragma once
// "服务器": the label server as the print target; print data is only uploaded, nothing is printed.

#include "gui/config/print_settings/print_setting_page.h"

namespace kest::gui {

class CPrintSettingServer : public PrintSettingPage {
 public:
  CPrintSettingServer(std::u16string current, const PrintSettingTools& tools, QWidget* parent = nullptr);

  // Makes "SERVER" the target.
  bool SaveSelection(std::u16string& result) override;
};

}  // namespace kest::gui
