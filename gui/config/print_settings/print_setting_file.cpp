/*
 * Edits the file-output target: its format, drawing options and folder. The settings live in one
 * fixed section, so there is no list to choose from, and the constructor loads that section once
 * the widgets exist. Changes stay in the widgets until SaveSelection, which checks the folder,
 * writes the keys and then makes the section the print target.
 */
#include "gui/config/print_settings/print_setting_file.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "gui/config/editors/editor_support.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/config/section_writer.h"
#include "gui/config/service_dialog/page_parts.h"
#include "platform/fs/new_file.h"

namespace kest::gui {
namespace {

// The position is the number stored as SaveType, so reordering would change the meaning of saved
// settings. The object names below must keep the same order.
constexpr const char* kTypeNames[] = {"PDF", "PNG", "JPG", "BMP"};
constexpr const char* kTypeObjects[] = {"pdf", "png", "jpg", "bmp"};

}  // namespace

CPrintSettingFile::CPrintSettingFile(std::u16string current, const PrintSettingTools& tools, QWidget* parent)
    : PrintSettingPage(std::move(current), tools, parent) {
  auto* layout = new QVBoxLayout(this);

  auto* typeGroup = new QGroupBox(QStringLiteral("输出类型"), this);
  auto* typeRow = new QHBoxLayout(typeGroup);
  auto* exclusive = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    types_[i] = Named(new QRadioButton(QString::fromLatin1(kTypeNames[i]), typeGroup), kTypeObjects[i]);
    exclusive->addButton(types_[i]);
    typeRow->addWidget(types_[i]);
  }
  typeRow->addStretch(1);
  layout->addWidget(typeGroup);

  auto* optionGroup = new QGroupBox(QStringLiteral("输出选项"), this);
  auto* optionRow = new QHBoxLayout(optionGroup);
  singleColor_ = Named(new QCheckBox(QStringLiteral("单色图"), optionGroup), "singleColor");
  backColor_ = Named(new QCheckBox(QStringLiteral("纸张背景"), optionGroup), "backColor");
  border_ = Named(new QCheckBox(QStringLiteral("纸张边框"), optionGroup), "border");
  // The hidden box is still loaded and saved, so a border setting already in the file survives a
  // save from this page; a nonzero value is written back as 1.
  border_->hide();
  for (QCheckBox* box : {singleColor_, backColor_, border_}) optionRow->addWidget(box);
  optionRow->addStretch(1);
  layout->addWidget(optionGroup);

  auto* folderGroup = new QGroupBox(QStringLiteral("输出目录"), this);
  auto* folderRow = new QHBoxLayout(folderGroup);
  folder_ = Named(new QLineEdit(folderGroup), "folder");
  // The path can change only by loading or through the folder button, not by typing.
  folder_->setReadOnly(true);
  folderRow->addWidget(folder_, 1);
  AddButton(*this, *folderRow, "设置", "setFolder", [this] { OnBnClickedSetFolder(); });
  layout->addWidget(folderGroup);
  layout->addStretch(1);
  OnInitDialog();
}

void CPrintSettingFile::OnInitDialog() {
  const ConfigFile file = PrintSettingsFile();
  std::u16string folder;
  if (file.ReadString(kFileTarget, u"Path", folder) > 0) folder_->setText(ToQString(folder));
  const int saveType = file.ReadInt(kFileTarget, u"SaveType", 0);
  // A value outside 1 to 3 falls back to PDF: 2 checks JPG, while 7 or a missing key checks PDF.
  types_[saveType >= 1 && saveType <= 3 ? saveType : 0]->setChecked(true);
  singleColor_->setChecked(file.ReadInt(kFileTarget, u"SingleColor", 0) != 0);
  backColor_->setChecked(file.ReadInt(kFileTarget, u"BackColor", 0) != 0);
  border_->setChecked(file.ReadInt(kFileTarget, u"Border", 0) != 0);
}

void CPrintSettingFile::OnBnClickedSetFolder() {
  const QString chosen = tools_.chooseFolder(this);
  // An empty answer means no folder was chosen, and the one shown stays.
  if (!chosen.isEmpty()) folder_->setText(chosen);
}

bool CPrintSettingFile::SaveSelection(std::u16string& result) {
  const std::u16string folder = ToU16(folder_->text());
  if (folder.empty()) {
    messages().ShowMessage(this, QStringLiteral("请设置输出目录！"));
    return false;
  }
  // A folder loaded from the file may have been removed since it was stored, so it is tested at
  // each save.
  if (!kest::fs::IsDirectory(folder_->text().toStdString())) {
    messages().ShowMessage(this, QStringLiteral("输出目录不存在！"));
    return false;
  }
  // PDF needs no test of its own: 0 remains when none of the other three buttons is checked.
  int saveType = 0;
  for (int i = 1; i < 4; ++i)
    if (types_[i]->isChecked()) saveType = i;
  SectionWriter section(PrintSettingsFile(), kFileTarget);
  section.Int(u"SaveType", saveType).Int(u"SingleColor", singleColor_->isChecked());
  section.Int(u"BackColor", backColor_->isChecked()).Int(u"Border", border_->isChecked());
  section.Text(u"Type", kFileTarget).Text(u"Path", folder);
  // The target is switched only after the section's keys were written. On false the result is
  // untouched and CPrintSetting stays open, so the user can correct the entry or try again.
  if (!ReportSave(section.ok()) || !SaveTarget(kFileTarget, kFileTarget)) return false;
  result = kFileTarget;
  return true;
}

}  // namespace kest::gui
