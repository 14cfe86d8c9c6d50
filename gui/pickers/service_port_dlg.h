#pragma once
// "请选择打印机": picks one printer of a print service from the printers text its caller gives.

#include <QDialog>

#include <string>
#include <vector>

#include "gui/dialog/message_boxes.h"
#include "gui/pickers/service_info.h"

class QTableWidget;

namespace kest::gui {

class CServicePortDlg : public QDialog {
 public:
  explicit CServicePortDlg(MessageBoxes& messages = StandardMessageBoxes(), QWidget* parent = nullptr);

  // The printers to list (UTF-8 JSON array), before the dialog is shown. False, with
  // "JSON格式不正确！", when the text is not an array.
  bool SetPrinters(const std::string& printers);
  // The chosen printer's name after OK.
  const std::u16string& PrinterName() const { return printerName_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog();
  void OnBnClickedOk();

  MessageBoxes& messages_;
  std::vector<ServicePortInfo> printers_;
  QTableWidget* list_;
  bool initialised_ = false;
  std::u16string printerName_;
};

}  // namespace kest::gui
