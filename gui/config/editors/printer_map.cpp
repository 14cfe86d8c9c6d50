/*
 * Edits how an installed printer is printed to, in the section that carries the printer's name.
 * PrinterFlagBoxes supplies the option widgets with their loading, writing and enabling rule; this
 * dialog arranges them and adds rotation and state. The constructor ends with OnInitDialog, which
 * shows the stored values, and OK writes the whole set back.
 */
#include "gui/config/editors/printer_map.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <iterator>

#include "common/ini/port_section_keys.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {
namespace {

// Runs parallel to rotations_ and to the object names in the constructor. Entry 0 must stay 0,
// since both loops below start at 1 and treat it as the default.
constexpr int kRotations[] = {0, 90, 180, 270};

}  // namespace

// flags_ can take *this as parent because the dialog base is constructed before the members.
CPrinterMap::CPrinterMap(std::u16string printer, MessageBoxes& messages, QWidget* parent)
    : SectionEditor(std::move(printer), messages, parent), flags_(*this) {
  setWindowTitle(QStringLiteral("端口映射"));
  auto* name = Named(new QLineEdit(ToQString(section_), this), "printerName");
  name->setReadOnly(true);
  const char* rotationNames[] = {"rotate0", "rotate90", "rotate180", "rotate270"};
  for (int i = 0; i < 4; ++i)
    rotations_[i] = Named(new QRadioButton(QStringLiteral("%1°").arg(kRotations[i])), rotationNames[i]);
  enabled_ = Named(new QRadioButton(QStringLiteral("启用")), "enabled");
  disabled_ = Named(new QRadioButton(QStringLiteral("禁用")), "disabled");

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("名称："), name);
  form->addRow(MakeRow(*this, {flags_.singleColor, flags_.autoAdaptive}));
  form->addRow(MakeRow(*this, {flags_.langSet, flags_.initParams}));
  form->addRow(MakeRow(*this, {flags_.dpiConvert, flags_.dpiValue}));
  form->addRow(QStringLiteral("旋转："), MakeRow(*this, {rotations_[0], rotations_[1], rotations_[2], rotations_[3]}));
  form->addRow(QStringLiteral("状态："), MakeRow(*this, {enabled_, disabled_}));
  layout->addLayout(form);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  // Tab goes through the rows as they are laid out.
  QWidget* const order[] = {name, flags_.singleColor, flags_.autoAdaptive, flags_.langSet, flags_.initParams,
                            flags_.dpiConvert, flags_.dpiValue, rotations_[0]};
  // Links each widget to the one before it. This has to follow the layout code: the radio buttons
  // are created without a parent, and a tab order needs both widgets in the same window.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  OnInitDialog();
}

void CPrinterMap::OnInitDialog() {
  // Without a file the boxes keep the state their constructor gave them, and no rotation or state
  // button is checked.
  if (!file_.Exists()) return;
  flags_.Load(file_, section_);
  (file_.ReadInt(section_, port_section::kEnable) != 0 ? enabled_ : disabled_)->setChecked(true);
  const int rotate = file_.ReadInt(section_, port_section::kRotate);
  // Starting from 0 makes any angle other than 90, 180 or 270 show as 0°: a stored 270 checks
  // entry 3, a stored 45 checks entry 0.
  int checked = 0;
  for (int i = 1; i < 4; ++i)
    if (rotate == kRotations[i]) checked = i;
  rotations_[checked]->setChecked(true);
}

void CPrinterMap::OnBnClickedOk() {
  // 0 covers both the 0° button and no button checked. The loop stops at the first checked button,
  // so 180° ends it at i = 2 with rotate 180.
  int rotate = 0;
  for (int i = 1; i < 4 && rotate == 0; ++i)
    if (rotations_[i]->isChecked()) rotate = kRotations[i];
  SectionWriter section(file_, section_);
  section.Text(u"Type", u"LOCAL");
  flags_.Write(section);
  section.Int(u"Enable", enabled_->isChecked() ? 1 : 0).Int(u"Rotate", rotate);
  FinishSave(section.ok());
}

}  // namespace kest::gui
