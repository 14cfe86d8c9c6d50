#include "gui/config/editors/usb_device_table.h"

#include <QHeaderView>
#include <QTableWidget>

#include "gui/config/editors/editor_support.h"

namespace kest::gui {
namespace {

constexpr int kPathColumn = 2;

}  // namespace

QTableWidget* MakeUsbDeviceTable(QWidget& parent) {
  auto* table = Named(new QTableWidget(0, 3, &parent), "devices");
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setShowGrid(true);
  table->verticalHeader()->hide();
  table->setMinimumSize(400, 180);
  table->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("描述"), QStringLiteral("路径")});
  const int widths[] = {60, 120, 200};
  for (int column = 0; column < 3; ++column) table->setColumnWidth(column, widths[column]);
  table->horizontalHeader()->setStretchLastSection(true);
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
  for (const auto& [path, description] : found)
    AddUsbDeviceRow(table, QString::number(table.rowCount() + 1), ToQString(description), ToQString(path));
  return found;
}

bool SelectedUsbPath(const QTableWidget& table, std::u16string& path) {
  const QList<QTableWidgetItem*> chosen = table.selectedItems();
  if (chosen.isEmpty()) return false;
  path = ToU16(table.item(chosen.front()->row(), kPathColumn)->text());
  return true;
}

}  // namespace kest::gui
