#pragma once
// "配置 LPT 端口" of a print target: the retry time-out and a note, in the print-settings file.

#include "gui/config/editors/edit_lpt_dlg.h"
#include "gui/config/print_settings/print_settings_file.h"

namespace kest::gui {

class CEditLPTDlg : public TEditLPTDlg {
 public:
  explicit CEditLPTDlg(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                       QWidget* parent = nullptr)
      : TEditLPTDlg(PrintSettingsFile(), std::move(section), true, messages, parent) {}
};

}  // namespace kest::gui
