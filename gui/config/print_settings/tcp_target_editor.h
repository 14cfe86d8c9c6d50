#pragma once
// "配置 TCP/IP 端口": the address, port and note of a network printer target.

#include <string>

#include "gui/config/editors/section_editor.h"

class QLineEdit;
class QSpinBox;

namespace kest::gui {

class CEditTCPDlg : public SectionEditor {
 public:
  explicit CEditTCPDlg(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                       QWidget* parent = nullptr);

 private:
  void OnInitDialog();
  // Writes `Type`, `Address` as typed, the note and `Port`.
  void OnBnClickedOk();

  QLineEdit* address_;
  QSpinBox* port_;  // 1 to 65535
};

}  // namespace kest::gui
