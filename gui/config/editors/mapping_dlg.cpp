/*
 * Edits the name, connection limit and enabled state of one port section. OnInitDialog reads the
 * keys through the AppIni functions, and OK writes them through a SectionWriter made from the
 * section name alone; neither names file_. All three keys are written on each OK, changed or not.
 */
#include "gui/config/editors/mapping_dlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/ini/port_section_keys.h"
#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/port_section_defaults.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {

TMappingDlg::TMappingDlg(std::u16string section, MessageBoxes& messages, QWidget* parent)
    : SectionEditor(std::move(section), messages, parent) {
  name_ = Named(new QLineEdit(this), "name");
  backlog_ = Named(new QSpinBox(this), "backlog");
  enabled_ = Named(new QRadioButton(QStringLiteral("启用")), "enabled");
  disabled_ = Named(new QRadioButton(QStringLiteral("禁用")), "disabled");

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("打印机名称："), name_);
  form->addRow(QStringLiteral("连接上限："), backlog_);
  form->addRow(QStringLiteral("状态："), MakeRow(*this, {enabled_, disabled_}));
  layout->addLayout(form);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  OnInitDialog();
}

void TMappingDlg::OnInitDialog() {
  setWindowTitle(QStringLiteral("映射 %1 端口").arg(ToQString(section_)));
  std::u16string name;
  AppIniReadString(section_, port_section::kName, name);
  name_->setText(ToQString(name));
  (AppIniReadInt(section_, port_section::kEnable) != 0 ? enabled_ : disabled_)->setChecked(true);
  // The range has to be set before the value, which is clamped to it: a spin box otherwise ends at
  // 99 and could not show 100. A stored 0 shows as 1 and a stored 500 as 100, and OK writes back
  // the number shown.
  backlog_->setRange(1, 100);
  backlog_->setValue(AppIniReadInt(section_, u"Backlog", kDefaultBacklog));
}

void TMappingDlg::OnBnClickedOk() {
  SectionWriter section(section_);
  // With neither button checked this would write 0, but OnInitDialog checks one of them.
  section.Int(u"Enable", enabled_->isChecked() ? 1 : 0).Text(u"Name", ToU16(name_->text()));
  section.Int(u"Backlog", backlog_->value());
  FinishSave(section.ok());
}

}  // namespace kest::gui
