#pragma once
// How an installed printer is printed to, as the editors of its section show it: "以指令集方式打印"
// (`LangSet`), "自适应纸张大小" (`AutoAdaptive`), "转为黑白图打印" (`SingleColor`), "初始化打印机参数"
// (`InitParams`), "DPI转换" (`DpiConvert`) and the resolution (`DpiValue`).

#include <string>

class QCheckBox;
class QSpinBox;
class QWidget;

namespace kest::gui {

class ConfigFile;
class SectionWriter;

inline constexpr int kDefaultPrinterDpi = 203;

class PrinterFlagBoxes {
 public:
  // Children of parent; a click on the command-set box applies its rule.
  explicit PrinterFlagBoxes(QWidget& parent);

  // Sets the boxes from the section, an absent key as the print road reads it (`InitParams` 1,
  // the others 0, `DpiValue` 203), then applies the command-set rule.
  void Load(const ConfigFile& file, const std::u16string& section);
  // Printing with the printer's command set leaves paper fitting and black-and-white to the
  // printer and enables initialising it; printing drawn pages does the reverse.
  void ApplyCommandSetRule();
  // Writes the six keys; disabled boxes write the state they show.
  void Write(SectionWriter& section) const;

  QCheckBox* langSet;
  QCheckBox* autoAdaptive;
  QCheckBox* singleColor;
  QCheckBox* initParams;
  QCheckBox* dpiConvert;
  QSpinBox* dpiValue;  // 1 to 10000
};

}  // namespace kest::gui
