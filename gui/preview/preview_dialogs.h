#pragma once
// The modal dialogs the preview window runs for its buttons and its pages. The program gives the real
// dialogs; tests give scripted ones.

#include <memory>
#include <string>
#include <vector>

#include "designview/print_control/page_records.h"

namespace kest::gui {

class MessageBoxes;

class PreviewDialogs {
 public:
  virtual ~PreviewDialogs() = default;
  // The print-data dialog for the template's variable names; true with its JSON text after OK.
  virtual bool EnterPrintData(const std::vector<std::u16string>& names, std::string& json) = 0;
  // The form of one record's inputs, edited in place; true after OK.
  virtual bool EditRecord(orvane::FormInputMap& inputs) = 0;
  // The list of many records' inputs, edited in place; true after OK.
  virtual bool EditRecords(orvane::FormInputMapArray& inputs) = 0;
  // The print-settings dialog with the preset section; true with the chosen section after OK.
  virtual bool ChoosePrintPort(const std::u16string& preset, std::u16string& section) = 0;
};

// The real dialogs, their messages shown through messages (which outlives them).
std::unique_ptr<PreviewDialogs> MakeStandardPreviewDialogs(MessageBoxes& messages);

}  // namespace kest::gui
