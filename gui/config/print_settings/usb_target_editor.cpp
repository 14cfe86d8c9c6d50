/*
 * Edits the note of a USB target and shows its device path for information. The path is read once
 * in the constructor and is not written back on OK.
 */
#include "gui/config/print_settings/usb_target_editor.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/ini/port_section_keys.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {

CEditUSBDlg::CEditUSBDlg(std::u16string section, MessageBoxes& messages, QWidget* parent)
    : SectionEditor(PrintSettingsFile(), std::move(section), messages, parent) {
  // Uses the member section_, because the parameter section has already been moved from.
  setWindowTitle(QStringLiteral("配置 %1 属性").arg(ToQString(section_)));
  path_ = Named(new QPlainTextEdit(this), "path");
  path_->setReadOnly(true);
  // Makes room for three lines of a long path plus 12 pixels; a line spacing of 16 gives a height
  // of 60.
  path_->setFixedHeight(path_->fontMetrics().lineSpacing() * 3 + 12);
  path_->setMinimumWidth(260);
  std::u16string path;
  file_.ReadString(section_, port_section::kPath, path);
  path_->setPlainText(ToQString(path));

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("端口(T):"), path_);
  AddNoteRow(*form, QStringLiteral("备注(N):"));
  layout->addLayout(form);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
}

void CEditUSBDlg::OnBnClickedOk() {
  SectionWriter section(file_, section_);
  // Writing the type again gives it the exact spelling of the constant.
  section.Text(u"Type", kUsbTarget);
  WriteNote(section);
  FinishSave(section.ok());
}

}  // namespace kest::gui
