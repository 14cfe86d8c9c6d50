#pragma once
// Message boxes answered by the test: every text shown is kept in order, and each question is answered
// with `answer`.

#include <string>
#include <vector>

#include "platform/window/program_message_boxes.h"

namespace kest::test {

class ScriptedMessageBoxes : public window::MessageBoxes {
 public:
  explicit ScriptedMessageBoxes(bool answerYes = true) : answer(answerYes) {}

  void ShowNotice(const std::u16string& text) override { notices.push_back(text); }
  bool AskYesNo(const std::u16string& text) override {
    questions.push_back(text);
    return answer;
  }

  bool answer;
  std::vector<std::u16string> notices;
  std::vector<std::u16string> questions;
};

}  // namespace kest::test
