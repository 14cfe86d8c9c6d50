#pragma once
// The message boxes the GUI's dialogs show: one small interface, so that tests can answer them.

#include <QString>

class QWidget;

namespace kest::gui {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A modal message with an OK button, owned by owner (may be null).
  virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
  // A modal question with the buttons Yes ("是") and No ("否"); true for Yes.
  virtual bool AskYesNo(QWidget* owner, const QString& text, const QString& caption) = 0;
};

// Real message boxes on the screen.
MessageBoxes& StandardMessageBoxes();

}  // namespace kest::gui
