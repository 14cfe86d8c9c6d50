#pragma once
// "配置 BAOBI 端口" of a print target, in the print-settings file: chip "M1S70" where the section has
// none, a note, and a new section named after the local time without `Name` and `Backlog`.

#include "gui/config/editors/edit_baobi_dlg.h"
#include "gui/config/print_settings/print_settings_file.h"

namespace kest::gui {

class CEditBaoBiDlg : public TEditBaoBiDlg {
 public:
  // An empty section name creates a new section on OK.
  explicit CEditBaoBiDlg(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                         PrinterCatalog& printers = PrintServerCatalog(), QWidget* parent = nullptr)
      : TEditBaoBiDlg(PrintSettingsFile(), std::move(section), Variant{1, true, false}, messages, printers, parent) {}
};

}  // namespace kest::gui
