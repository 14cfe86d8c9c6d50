/*
 * Edits the retry time of a parallel port section, with an optional note. The constructor builds
 * the form and OnInitDialog shows the stored time. OK parses the text, writes the keys and closes
 * the dialog if they were saved.
 */
#include "gui/config/editors/edit_lpt_dlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/text/text_encode.h"
#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/port_section_defaults.h"
#include "gui/config/section_writer.h"
#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {

TEditLPTDlg::TEditLPTDlg(std::u16string section, MessageBoxes& messages, QWidget* parent)
    : TEditLPTDlg(SharedConfigFile(), std::move(section), false, messages, parent) {}

TEditLPTDlg::TEditLPTDlg(ConfigFile file, std::u16string section, bool showNote, MessageBoxes& messages,
                         QWidget* parent)
    : SectionEditor(std::move(file), std::move(section), messages, parent) {
  retry_ = Named(new QLineEdit(this), "retry");

  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("超时（秒）"), this);
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("传输重试(T):"), retry_);
  layout->addWidget(group);
  if (showNote) {
    auto* noteForm = new QFormLayout;
    AddNoteRow(*noteForm, QStringLiteral("备注(N):"));
    layout->addLayout(noteForm);
  }
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  OnInitDialog();
}

void TEditLPTDlg::OnInitDialog() {
  setWindowTitle(QStringLiteral("配置 %1 属性").arg(ToQString(section_)));
  // A section without `TimeInterval` shows the default, and OK then stores that number explicitly.
  retry_->setText(QString::number(file_.ReadInt(section_, u"TimeInterval", kDefaultTimeInterval)));
}

void TEditLPTDlg::OnBnClickedOk() {
  int seconds = 0;
  // Spaces around the number are dropped, so " 45 " stores 45. Empty text or "abc" stores 0
  // without a message; the assignment makes that hold whatever a failed parse leaves in seconds.
  if (!TryParseInt(ToU16(retry_->text().trimmed()), seconds)) seconds = 0;
  SectionWriter section(file_, section_);
  section.Text(u"Type", u"LPT").Int(u"TimeInterval", seconds);
  // Does nothing when the dialog was built without the note row.
  WriteNote(section);
  FinishSave(section.ok());
}

}  // namespace kest::gui
