#pragma once
// "配置 USB 端口": the note of a USB printer target; its device path is shown, not changed.

#include <string>

#include "gui/config/editors/section_editor.h"

class QPlainTextEdit;

namespace kest::gui {

class CEditUSBDlg : public SectionEditor {
 public:
  explicit CEditUSBDlg(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                       QWidget* parent = nullptr);

 private:
  // Writes `Type` and the note.
  void OnBnClickedOk();

  QPlainTextEdit* path_;
};

}  // namespace kest::gui
