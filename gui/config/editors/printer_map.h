#pragma once
// "端口映射" of an installed printer: how the service prints to it, kept in the section named after it.

#include <string>

#include "gui/config/editors/printer_flags.h"
#include "gui/config/editors/section_editor.h"

class QRadioButton;

namespace kest::gui {

class CPrinterMap : public SectionEditor {
 public:
  explicit CPrinterMap(std::u16string printer, MessageBoxes& messages = StandardMessageBoxes(),
                       QWidget* parent = nullptr);

 private:
  void OnInitDialog();
  // Writes `Type` and every LOCAL key; disabled boxes write the state they show.
  void OnBnClickedOk();

  PrinterFlagBoxes flags_;
  QRadioButton* rotations_[4];
  QRadioButton* enabled_;
  QRadioButton* disabled_;
};

}  // namespace kest::gui
