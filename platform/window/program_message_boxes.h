#pragma once
// The program's modal message boxes, owned by no particular window. The program shows them as
// dialogs; tests answer them.

#include <string>

namespace kest::window {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A notice with an OK button; returns once it is closed.
  virtual void ShowNotice(const std::u16string& text) = 0;
  // A question with Yes and No buttons: true only for Yes.
  virtual bool AskYesNo(const std::u16string& text) = 0;
};

}  // namespace kest::window
