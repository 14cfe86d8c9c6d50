#pragma once
// "打印参数配置" of an installed printer target: how the GUI prints to it, and the page margins
// templates are loaded with (hundredths of a millimetre, shown in millimetres).

#include <string>

#include "gui/config/editors/printer_flags.h"
#include "gui/config/editors/section_editor.h"

namespace kest::gui {

class FloatSpinBox;

class CEditDriverDlg : public SectionEditor {
 public:
  explicit CEditDriverDlg(std::u16string printer, MessageBoxes& messages = StandardMessageBoxes(),
                          QWidget* parent = nullptr);

 private:
  void OnInitDialog();
  // Writes `Type`, the flags, `DpiValue` and the four margins.
  void OnBnClickedOk();

  PrinterFlagBoxes flags_;
  // Left, top, right, bottom: 0.00 to 1000.00 mm, steps of 0.10 mm.
  FloatSpinBox* margins_[4];
};

}  // namespace kest::gui
