#include "gui/config/editors/printer_map.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {
namespace {

constexpr int kRotations[] = {0, 90, 180, 270};
constexpr int kDefaultDpi = 203;

}  // namespace

CPrinterMap::CPrinterMap(std::u16string printer, MessageBoxes& messages, QWidget* parent)
    : SectionEditor(std::move(printer), messages, parent) {
  setWindowTitle(QStringLiteral("端口映射"));
  auto* name = Named(new QLineEdit(ToQString(section_), this), "printerName");
  name->setReadOnly(true);
  singleColor_ = Named(new QCheckBox(QStringLiteral("转为黑白图打印"), this), "singleColor");
  autoAdaptive_ = Named(new QCheckBox(QStringLiteral("自适应纸张大小"), this), "autoAdaptive");
  langSet_ = Named(new QCheckBox(QStringLiteral("以指令集方式打印"), this), "langSet");
  initParams_ = Named(new QCheckBox(QStringLiteral("初始化打印机参数"), this), "initParams");
  dpiConvert_ = Named(new QCheckBox(QStringLiteral("DPI转换"), this), "dpiConvert");
  dpiValue_ = Named(new QSpinBox(this), "dpiValue");
  const char* rotationNames[] = {"rotate0", "rotate90", "rotate180", "rotate270"};
  for (int i = 0; i < 4; ++i)
    rotations_[i] = Named(new QRadioButton(QStringLiteral("%1°").arg(kRotations[i])), rotationNames[i]);
  enabled_ = Named(new QRadioButton(QStringLiteral("启用")), "enabled");
  disabled_ = Named(new QRadioButton(QStringLiteral("禁用")), "disabled");
  connect(langSet_, &QCheckBox::clicked, this, [this] { OnBnClickedCommandSetMode(); });

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("名称："), name);
  form->addRow(MakeRow(*this, {singleColor_, autoAdaptive_}));
  form->addRow(MakeRow(*this, {langSet_, initParams_}));
  form->addRow(MakeRow(*this, {dpiConvert_, dpiValue_}));
  form->addRow(QStringLiteral("旋转："), MakeRow(*this, {rotations_[0], rotations_[1], rotations_[2], rotations_[3]}));
  form->addRow(QStringLiteral("状态："), MakeRow(*this, {enabled_, disabled_}));
  layout->addLayout(form);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  OnInitDialog();
}

void CPrinterMap::OnInitDialog() {
  dpiValue_->setRange(1, 10000);
  if (!AppIniExists()) {
    dpiValue_->setValue(kDefaultDpi);
    return;
  }
  langSet_->setChecked(AppIniReadInt(section_, u"LangSet", 0) != 0);
  autoAdaptive_->setChecked(AppIniReadInt(section_, u"AutoAdaptive", 0) != 0);
  singleColor_->setChecked(AppIniReadInt(section_, u"SingleColor", 0) != 0);
  initParams_->setChecked(AppIniReadInt(section_, u"InitParams", 1) != 0);
  dpiConvert_->setChecked(AppIniReadInt(section_, u"DpiConvert", 0) != 0);
  dpiValue_->setValue(AppIniReadInt(section_, u"DpiValue", kDefaultDpi));
  (AppIniReadInt(section_, u"Enable", 0) != 0 ? enabled_ : disabled_)->setChecked(true);
  const int rotate = AppIniReadInt(section_, u"Rotate", 0);
  int checked = 0;
  for (int i = 1; i < 4; ++i)
    if (rotate == kRotations[i]) checked = i;
  rotations_[checked]->setChecked(true);
  OnBnClickedCommandSetMode();
}

void CPrinterMap::OnBnClickedCommandSetMode() {
  const bool commandSet = langSet_->isChecked();
  autoAdaptive_->setEnabled(!commandSet);
  singleColor_->setEnabled(!commandSet);
  initParams_->setEnabled(commandSet);
}

void CPrinterMap::OnBnClickedOk() {
  int rotate = 0;
  for (int i = 1; i < 4 && rotate == 0; ++i)
    if (rotations_[i]->isChecked()) rotate = kRotations[i];
  SectionWriter section(section_);
  section.Text(u"Type", u"LOCAL").Int(u"LangSet", langSet_->isChecked()).Int(u"AutoAdaptive", autoAdaptive_->isChecked());
  section.Int(u"SingleColor", singleColor_->isChecked()).Int(u"InitParams", initParams_->isChecked());
  section.Int(u"DpiConvert", dpiConvert_->isChecked()).Int(u"DpiValue", dpiValue_->value());
  section.Int(u"Enable", enabled_->isChecked() ? 1 : 0).Int(u"Rotate", rotate);
  FinishSave(section.ok());
}

}  // namespace kest::gui
