#pragma once
// "端口映射": the display name, connection limit and state of one port section.

#include <string>

#include "gui/config/editors/section_editor.h"

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace kest::gui {

class TMappingDlg : public SectionEditor {
 public:
  explicit TMappingDlg(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                       QWidget* parent = nullptr);

 private:
  void OnInitDialog();
  // Writes `Enable`, `Name` and `Backlog`.
  void OnBnClickedOk();

  QLineEdit* name_;
  QSpinBox* backlog_;
  QRadioButton* enabled_;
  QRadioButton* disabled_;
};

}  // namespace kest::gui
