#pragma once
// The message boxes the GUI's dialogs show: one small interface, so that tests can answer them. It is
// the window layer's message boxes too, so that code below the GUI (the drawing reader) asks the same.

#include <QString>

#include <string>

#include "platform/window/program_message_boxes.h"

class QWidget;

namespace kest::gui {

class MessageBoxes : public window::MessageBoxes {
 public:
  // A modal message with an OK button, owned by owner (may be null).
  virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
  // A modal question with the buttons Yes ("是") and No ("否"); true for Yes.
  virtual bool AskYesNo(QWidget* owner, const QString& text, const QString& caption) = 0;

  // The window layer's boxes: owned by no window, the question captioned with the program's name.
  void ShowNotice(const std::u16string& text) final;
  bool AskYesNo(const std::u16string& text) final;
};

// Real message boxes on the screen.
MessageBoxes& StandardMessageBoxes();

}  // namespace kest::gui
