/*
 * Gives the section dialogs their common state and the last steps of a save. A derived editor
 * writes its keys through a SectionWriter, calls WriteNote if it may show a note, and passes the
 * outcome to FinishSave.
 */
#include "gui/config/editors/section_editor.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QString>

#include "gui/config/app_ini.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/section_writer.h"

namespace kest::gui {

SectionEditor::SectionEditor(std::u16string section, MessageBoxes& messages, QWidget* parent)
    : SectionEditor(SharedConfigFile(), std::move(section), messages, parent) {}

// messages_ is kept as a reference, so the message boxes must outlive the dialog.
SectionEditor::SectionEditor(ConfigFile file, std::u16string section, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), file_(std::move(file)), section_(std::move(section)), messages_(messages) {}

void SectionEditor::FinishSave(bool saved) {
  if (saved) {
    accept();
    return;
  }
  messages_.ShowMessage(this, QStringLiteral("保存失败！"));
}

void SectionEditor::AddNoteRow(QFormLayout& form, const QString& label) {
  // Setting note_ is what makes WriteNote write; without this row it stays null.
  note_ = Named(new QLineEdit(this), "note");
  note_->setMinimumWidth(220);
  std::u16string note;
  // A section still to be created has no name to read under, so its note starts empty.
  if (!section_.empty()) file_.ReadString(section_, u"Note", note);
  note_->setText(ToQString(note));
  form.addRow(label, note_);
}

void SectionEditor::WriteNote(SectionWriter& section) const {
  if (note_ != nullptr) section.Text(u"Note", ToU16(note_->text()));
}

}  // namespace kest::gui
