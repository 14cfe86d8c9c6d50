#pragma once
// The frame of a dialog that edits one section of a configuration file: the file and the section's
// name, the message boxes it shows, an optional note, and the end of its save.

#include <QDialog>

#include <string>

#include "gui/config/config_file.h"
#include "gui/dialog/message_boxes.h"

class QFormLayout;
class QLineEdit;

namespace kest::gui {

class SectionWriter;

class SectionEditor : public QDialog {
 protected:
  // A section of the shared file.
  SectionEditor(std::u16string section, MessageBoxes& messages, QWidget* parent);
  SectionEditor(ConfigFile file, std::u16string section, MessageBoxes& messages, QWidget* parent);

  // Ends the dialog with OK when its keys were saved; otherwise shows "保存失败！" and stays open.
  void FinishSave(bool saved);

  // Adds the free-text `Note` edit as a row of form, showing the stored note.
  void AddNoteRow(QFormLayout& form, const QString& label);
  // Writes `Note` when the editor shows one.
  void WriteNote(SectionWriter& section) const;

  ConfigFile file_;
  std::u16string section_;  // empty for a section the dialog creates
  MessageBoxes& messages_;

 private:
  QLineEdit* note_ = nullptr;
};

}  // namespace kest::gui
