#pragma once
// The table of USB printer devices the USB wizards show: "#", "描述" and "路径", one row at a time.

#include <QString>

#include <string>

#include "common/devices/device_lists.h"

class QTableWidget;
class QWidget;

namespace kest::gui {

// An empty table named "devices".
QTableWidget* MakeUsbDeviceTable(QWidget& parent);
void AddUsbDeviceRow(QTableWidget& table, const QString& number, const QString& description, const QString& path);
// Empties the table and adds one row per device found, numbered from 1, in the order found.
DeviceEntryList ListUsbDevices(QTableWidget& table, const kest::devices::DeviceRoots& roots);
// The path of the selected row; false when no row is selected.
bool SelectedUsbPath(const QTableWidget& table, std::u16string& path);

}  // namespace kest::gui
