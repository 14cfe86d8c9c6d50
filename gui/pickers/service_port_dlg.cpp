/*
 * Lets the user pick one entry from a parsed printer list and keeps its name for the caller.
 * SetPrinters fills printers_ first, the first show event copies them into the table, and OK maps
 * the selected row back to its entry. The table is filled just once, so printers set after the
 * first showing would not appear in it.
 */
#include "gui/pickers/service_port_dlg.h"

#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/dialog/dialog_buttons.h"
#include "gui/pickers/picker_support.h"
#include "gui/pickers/service_list.h"

namespace kest::gui {

CServicePortDlg::CServicePortDlg(MessageBoxes& messages, QWidget* parent) : QDialog(parent), messages_(messages) {
  setWindowTitle(QStringLiteral("请选择打印机"));
  list_ = MakePickerList(*this, "printers", 100, 200);
  list_->setMinimumSize(460, 240);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
}

bool CServicePortDlg::SetPrinters(const std::string& printers) {
  if (ReadServicePrinters(printers, printers_)) return true;
  messages_.ShowMessage(this, QStringLiteral("JSON格式不正确！"));
  return false;
}

void CServicePortDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (initialised_) return;
  initialised_ = true;
  OnInitDialog();
}

void CServicePortDlg::OnInitDialog() {
  for (size_t i = 0; i < printers_.size(); ++i) {
    const int row = list_->rowCount();
    list_->insertRow(row);
    auto* name = new QTableWidgetItem(QString::fromStdU16String(printers_[i].name));
    // The index into printers_ travels with the name cell, so OK finds the entry without relying
    // on the row number. printers_ must not change while the rows exist.
    name->setData(Qt::UserRole, static_cast<qulonglong>(i));
    list_->setItem(row, 0, name);
    list_->setItem(row, 1, new QTableWidgetItem(QString::fromStdU16String(printers_[i].desc)));
  }
}

void CServicePortDlg::OnBnClickedOk() {
  const int row = RowForOk(*list_);
  // A negative row means nothing usable is selected; the dialog stays open for another try.
  if (row < 0) {
    messages_.ShowMessage(this, QStringLiteral("请选中一条记录！"));
    return;
  }
  const QVariant printer = list_->item(row, 0)->data(Qt::UserRole);
  if (!printer.isValid()) return;
  printerName_ = printers_[printer.toULongLong()].name;
  accept();
}

}  // namespace kest::gui
