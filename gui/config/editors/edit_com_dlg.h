#pragma once
// "COM 属性": baud rate, data bits, parity and stop bits of a serial port.

#include <string>

#include "gui/config/editors/section_editor.h"

class QComboBox;

namespace kest::gui {

class TEditCOMDlg : public SectionEditor {
 public:
  explicit TEditCOMDlg(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                       QWidget* parent = nullptr);

 protected:
  // A section of file; showNote adds the "备注(N):" edit.
  TEditCOMDlg(ConfigFile file, std::u16string section, bool showNote, MessageBoxes& messages, QWidget* parent);

 private:
  void OnInitDialog();
  // "还原为默认值": 9600, 8, none, 1.
  void OnBnClickedRestoreDefaults();
  // Writes `Type`, then the value of each list that has a selection (the others keep their keys),
  // then the note.
  void OnBnClickedOk();

  QComboBox* rate_;
  QComboBox* byteSize_;
  QComboBox* parity_;
  QComboBox* stopBits_;
};

}  // namespace kest::gui
