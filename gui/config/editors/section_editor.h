#pragma once
// The frame of a dialog that edits one section of the shared file: the section's name, the message
// boxes it shows, and the end of its save.

#include <QDialog>

#include <string>

#include "gui/dialog/message_boxes.h"

namespace kest::gui {

class SectionEditor : public QDialog {
 protected:
  SectionEditor(std::u16string section, MessageBoxes& messages, QWidget* parent)
      : QDialog(parent), section_(std::move(section)), messages_(messages) {}

  // Ends the dialog with OK when its keys were saved; otherwise shows "保存失败！" and stays open.
  void FinishSave(bool saved);

  std::u16string section_;  // empty for a section the dialog creates
  MessageBoxes& messages_;
};

}  // namespace kest::gui
