#pragma once
// "端口映射" of an installed printer: how the service prints to it, kept in the section named after it.

#include <string>

#include "gui/config/editors/section_editor.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace kest::gui {

class CPrinterMap : public SectionEditor {
 public:
  explicit CPrinterMap(std::u16string printer, MessageBoxes& messages = StandardMessageBoxes(),
                       QWidget* parent = nullptr);

 private:
  void OnInitDialog();
  // Printing with the printer's command set leaves paper fitting and black-and-white to the
  // printer and enables initialising it; printing drawn pages does the reverse.
  void OnBnClickedCommandSetMode();
  // Writes `Type` and every LOCAL key; disabled boxes write the state they show.
  void OnBnClickedOk();

  QCheckBox* singleColor_;
  QCheckBox* autoAdaptive_;
  QCheckBox* langSet_;
  QCheckBox* initParams_;
  QCheckBox* dpiConvert_;
  QSpinBox* dpiValue_;
  QRadioButton* rotations_[4];
  QRadioButton* enabled_;
  QRadioButton* disabled_;
};

}  // namespace kest::gui
