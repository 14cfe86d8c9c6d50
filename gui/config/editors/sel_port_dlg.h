#pragma once
// "请选择端口类型": the type of a new port, by default USB (0), DASCOM RFID (1) or BaoBi RFID (2).

#include <QDialog>
#include <QStringList>

#include "gui/dialog/message_boxes.h"

class QComboBox;

namespace kest::gui {

class TSelPortDlg : public QDialog {
 public:
  enum PortType { kUsbPort = 0, kDascomPort = 1, kBaoBiPort = 2 };

  explicit TSelPortDlg(MessageBoxes& messages = StandardMessageBoxes(), QWidget* parent = nullptr);
  // The entries in the order given.
  TSelPortDlg(QStringList entries, MessageBoxes& messages, QWidget* parent = nullptr);

  // The chosen entry after OK; -1 before.
  int ChosenIndex() const { return chosen_; }

 private:
  void OnInitDialog();
  void OnBnClickedOk();

  QStringList entries_;
  MessageBoxes& messages_;
  QComboBox* types_;
  int chosen_ = -1;
};

}  // namespace kest::gui
