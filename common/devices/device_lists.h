#pragma once
// Lists the configuration windows offer: USB printer devices, printers and paper names.

#include <string>
#include <utility>
#include <vector>

#include "platform/devices/usb_printers.h"

// (device path, description or empty) for USB devices; (printer name, port name) for printers.
using DeviceEntry = std::pair<std::u16string, std::u16string>;
using DeviceEntryList = std::vector<DeviceEntry>;

// Empties the list and appends every USB printer device; false when the devices cannot be read.
bool EnumUsbDevices(DeviceEntryList& devices, const kest::devices::DeviceRoots& roots = {});

// Empties the list and appends every printer with its port; true when the list is not empty.
bool EnumLocalPrinters(DeviceEntryList& printers);

// Appends the printer's paper names (the list is not emptied first); true when the list is not
// empty afterwards. The port name is not needed to find the printer here.
bool EnumPaperNames(const std::u16string& printerName, const std::u16string& portName,
                    std::vector<std::u16string>& names);
