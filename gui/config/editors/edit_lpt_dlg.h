#pragma once
// "配置 LPT 端口": the transmission retry time-out of a parallel port.

#include <string>

#include "gui/config/editors/section_editor.h"

class QLineEdit;

namespace kest::gui {

class TEditLPTDlg : public SectionEditor {
 public:
  explicit TEditLPTDlg(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                       QWidget* parent = nullptr);

 protected:
  // A section of file; showNote adds the "备注(N):" edit.
  TEditLPTDlg(ConfigFile file, std::u16string section, bool showNote, MessageBoxes& messages, QWidget* parent);

 private:
  void OnInitDialog();
  // Writes `Type` and `TimeInterval` (text that is not a number gives 0), then the note.
  void OnBnClickedOk();

  QLineEdit* retry_;
};

}  // namespace kest::gui
