#pragma once
// "请选择端口类型" with the entries the caller gives; the caller reads the chosen index after OK.

#include "gui/config/editors/sel_port_dlg.h"

namespace kest::gui {

class CNewPortWizard : public TSelPortDlg {
 public:
  explicit CNewPortWizard(QStringList entries, MessageBoxes& messages = StandardMessageBoxes(),
                          QWidget* parent = nullptr)
      : TSelPortDlg(std::move(entries), messages, parent) {}
};

}  // namespace kest::gui
