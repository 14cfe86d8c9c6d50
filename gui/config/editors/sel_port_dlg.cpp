/*
 * Offers port types in a combo box and hands the picked row back as an index, so the order of the
 * entries is what gives each number its meaning.
 */
#include "gui/config/editors/sel_port_dlg.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "gui/dialog/dialog_buttons.h"

namespace kest::gui {

// These entries must stay in the order of PortType: picking the second one gives 1, which is
// kDascomPort.
TSelPortDlg::TSelPortDlg(MessageBoxes& messages, QWidget* parent)
    : TSelPortDlg({QStringLiteral("USB端口"), QStringLiteral("得实RFID打印端口"), QStringLiteral("宝比RFID打印端口")},
                  messages, parent) {}

TSelPortDlg::TSelPortDlg(QStringList entries, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)), messages_(messages) {
  setWindowTitle(QStringLiteral("请选择端口类型"));
  types_ = new QComboBox(this);
  types_->setObjectName(QStringLiteral("portType"));
  types_->setMinimumContentsLength(12);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(types_);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
  OnInitDialog();
}

void TSelPortDlg::OnInitDialog() {
  types_->addItems(entries_);
  // Qt makes the first item current when an empty combo box is filled. Resetting to -1 forces a
  // deliberate choice, since OK refuses a negative index.
  types_->setCurrentIndex(-1);
}

void TSelPortDlg::OnBnClickedOk() {
  if (types_->currentIndex() < 0) {
    messages_.ShowMessage(this, QStringLiteral("请选择端口类型！"));
    return;
  }
  chosen_ = types_->currentIndex();
  accept();
}

}  // namespace kest::gui
