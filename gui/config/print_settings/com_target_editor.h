#pragma once
// "配置 COM 属性" of a print target: the serial line settings and a note, in the print-settings file.

#include "gui/config/editors/edit_com_dlg.h"
#include "gui/config/print_settings/print_settings_file.h"

namespace kest::gui {

class CEditCOMDlg : public TEditCOMDlg {
 public:
  explicit CEditCOMDlg(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                       QWidget* parent = nullptr)
      : TEditCOMDlg(PrintSettingsFile(), std::move(section), true, messages, parent) {}
};

}  // namespace kest::gui
