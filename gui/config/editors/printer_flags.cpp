/*
 * Holds the widgets for a printer's print options, moves their values between a section and the
 * screen, and enables those that fit the chosen print mode. The editor that owns it places the
 * widgets in its layout, calls Load while opening and Write when saving. The widgets belong to the
 * parent widget, not to this object.
 */
#include "gui/config/editors/printer_flags.h"

#include <QCheckBox>
#include <QSpinBox>

#include "common/ini/port_section_keys.h"
#include "gui/config/config_file.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/section_writer.h"

namespace kest::gui {

PrinterFlagBoxes::PrinterFlagBoxes(QWidget& parent)
    : langSet(Named(new QCheckBox(QStringLiteral("以指令集方式打印"), &parent), "langSet")),
      autoAdaptive(Named(new QCheckBox(QStringLiteral("自适应纸张大小"), &parent), "autoAdaptive")),
      singleColor(Named(new QCheckBox(QStringLiteral("转为黑白图打印"), &parent), "singleColor")),
      initParams(Named(new QCheckBox(QStringLiteral("初始化打印机参数"), &parent), "initParams")),
      dpiConvert(Named(new QCheckBox(QStringLiteral("DPI转换"), &parent), "dpiConvert")),
      dpiValue(Named(new QSpinBox(&parent), "dpiValue")) {
  // The range comes first, because a spin box ends at 99 by default and would cut 203 down to
  // that.
  dpiValue->setRange(1, 10000);
  dpiValue->setValue(kDefaultPrinterDpi);
  // The lambda keeps this pointer, so the object must stay at its address while the box can be
  // clicked. clicked is sent for user clicks but not for setChecked, which is why Load applies the
  // rule itself.
  QObject::connect(langSet, &QCheckBox::clicked, &parent, [this] { ApplyCommandSetRule(); });
}

void PrinterFlagBoxes::Load(const ConfigFile& file, const std::u16string& section) {
  langSet->setChecked(file.ReadInt(section, port_section::kLangSet) != 0);
  autoAdaptive->setChecked(file.ReadInt(section, port_section::kAutoAdaptive) != 0);
  singleColor->setChecked(file.ReadInt(section, port_section::kSingleColor) != 0);
  initParams->setChecked(file.ReadInt(section, port_section::kInitParams) != 0);
  dpiConvert->setChecked(file.ReadInt(section, port_section::kDpiConvert) != 0);
  // A stored resolution outside the range is clamped by the spin box: 0 shows as 1.
  dpiValue->setValue(file.ReadInt(section, port_section::kDpiValue.name, kDefaultPrinterDpi));
  ApplyCommandSetRule();
}

void PrinterFlagBoxes::ApplyCommandSetRule() {
  // Only the enabled state changes; the check marks stay, so switching the mode back and forth
  // loses no choice. The DPI widgets are usable in both modes.
  const bool commandSet = langSet->isChecked();
  autoAdaptive->setEnabled(!commandSet);
  singleColor->setEnabled(!commandSet);
  initParams->setEnabled(commandSet);
}

void PrinterFlagBoxes::Write(SectionWriter& section) const {
  // A checked box is written as 1 and an unchecked one as 0, which Load reads back as nonzero or
  // zero.
  section.Int(port_section::kLangSet.name, langSet->isChecked());
  section.Int(port_section::kAutoAdaptive.name, autoAdaptive->isChecked());
  section.Int(port_section::kSingleColor.name, singleColor->isChecked());
  section.Int(port_section::kInitParams.name, initParams->isChecked());
  section.Int(port_section::kDpiConvert.name, dpiConvert->isChecked());
  section.Int(port_section::kDpiValue.name, dpiValue->value());
}

}  // namespace kest::gui
