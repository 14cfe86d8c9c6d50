#pragma once
// The pickers a label kernel of the program runs: the print-settings dialog, the label picker and
// the print-service pickers, on the process-wide platform client.

#include "gui/dialog/message_boxes.h"
#include "gui/kernel/kernel_dialogs.h"

namespace kest::gui {

class ProgramKernelDialogs final : public KernelDialogs {
 public:
  explicit ProgramKernelDialogs(MessageBoxes& messages = StandardMessageBoxes()) : messages_(messages) {}

  bool ChoosePrintPort(std::u16string& section) override;
  bool ChooseLabel(LabelChoice& choice) override;
  bool ChooseService(bool withPrinter, ServiceChoice& choice) override;

 private:
  MessageBoxes& messages_;
};

}  // namespace kest::gui
