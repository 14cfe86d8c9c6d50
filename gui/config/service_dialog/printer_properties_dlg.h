#pragma once
// "<printer> 属性": the properties of an installed printer, that is the job options of its print
// server queue, each chosen among the values the queue supports. OK saves them as the printer's
// saved settings, which the service prints drawn pages with.

#include <QDialog>

#include <string>
#include <utility>
#include <vector>

#include "gui/dialog/message_boxes.h"
#include "platform/spooler/printer_settings.h"

class QComboBox;

namespace kest::gui {

class PrinterPropertiesDlg : public QDialog {
 public:
  PrinterPropertiesDlg(std::u16string printer, std::string storePath, MessageBoxes& messages, QWidget* parent);

  // False when the print server cannot be reached or does not know the printer; the dialog then
  // shows nothing to choose.
  bool loaded() const { return loaded_; }

 private:
  // Shows the saved settings, or the queue's current ones when none are saved; an option they do
  // not set shows the queue's default.
  void OnInitDialog();
  // The shown settings with each chosen value, saved; a failed save is reported and keeps the
  // dialog open.
  void OnBnClickedOk();

  std::u16string printer_;
  std::string storePath_;
  MessageBoxes& messages_;
  bool loaded_ = false;
  kest::spooler::PrinterSettings settings_;
  std::vector<std::pair<std::string, QComboBox*>> choices_;  // job option and its list
};

}  // namespace kest::gui
