/*
 * Builds the device table shared by the USB dialogs, fills it from an enumeration and reads the
 * selected path back. Rows are added in the order of the device list, so after a listing a table
 * row number also indexes the returned list. The selected path comes from the cell text, which is
 * why it works for rows added by hand too.
 */
#include "gui/config/editors/usb_device_table.h"

#include <QTableWidget>

#include "gui/config/editors/editor_support.h"
#include "gui/dialog/report_list.h"

namespace kest::gui {
namespace {

constexpr int kPathColumn = 2;

}  // namespace

QTableWidget* MakeUsbDeviceTable(QWidget& parent) {
  QTableWidget* table = MakeReportList(parent, "devices", {{"#", 60}, {"描述", 120}, {"路径", 200}});
  table->setMinimumSize(400, 180);
  return table;
}

void AddUsbDeviceRow(QTableWidget& table, const QString& number, const QString& description, const QString& path) {
  const int row = table.rowCount();
  table.insertRow(row);
  table.setItem(row, 0, new QTableWidgetItem(number));
  table.setItem(row, 1, new QTableWidgetItem(description));
  table.setItem(row, kPathColumn, new QTableWidgetItem(path));
}

DeviceEntryList ListUsbDevices(QTableWidget& table, const kest::devices::DeviceRoots& roots) {
  table.clearSelection();
  table.setRowCount(0);
  DeviceEntryList found;
  EnumUsbDevices(found, roots);  // a failed enumeration finds nothing
  // The row count grows with each device added, so the first device is numbered 1 and sits in row
  // 0.
  for (const auto& [path, description] : found)
    AddUsbDeviceRow(table, QString::number(table.rowCount() + 1), ToQString(description), ToQString(path));
  return found;
}

bool SelectedUsbPath(const QTableWidget& table, std::u16string& path) {
  const QList<QTableWidgetItem*> chosen = table.selectedItems();
  if (chosen.isEmpty()) return false;
  // The first selected item can be in any column, so only its row is used.
  path = ToU16(table.item(chosen.front()->row(), kPathColumn)->text());
  return true;
}

}  // namespace kest::gui
