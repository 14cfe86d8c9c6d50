/*
 * Turns the platform's UTF-8 lists of USB printers, spooler printers and paper names into UTF-16
 * entries, converting the printer name the other way for the paper query.
 */
#include "common/devices/device_lists.h"

#include "platform/codepage/codepage.h"
#include "platform/devices/usb_printers.h"
#include "platform/spooler/printer_list.h"

using kest::codepage::Utf16ToUtf8;
using kest::codepage::Utf8ToUtf16;

bool EnumUsbDevices(DeviceEntryList& devices, const kest::devices::DeviceRoots& roots) {
  // Cleared before the query, so a failure leaves an empty list, not the old one.
  devices.clear();
  std::vector<kest::devices::UsbPrinterDevice> found;
  if (!kest::devices::ListUsbPrinters(found, roots)) return false;
  for (const auto& device : found) devices.emplace_back(Utf8ToUtf16(device.path), Utf8ToUtf16(device.description));
  return true;
}

bool EnumLocalPrinters(DeviceEntryList& printers) {
  printers.clear();
  for (const auto& printer : kest::spooler::ListPrinters())
    printers.emplace_back(Utf8ToUtf16(printer.name), Utf8ToUtf16(printer.port));
  return !printers.empty();
}

bool EnumPaperNames(const std::u16string& printerName, const std::u16string& portName,
                    std::vector<std::u16string>& names) {
  for (const auto& name : kest::spooler::ListPaperNames(Utf16ToUtf8(printerName))) names.push_back(Utf8ToUtf16(name));
  // Names already in the list also make this true, even if the printer added none.
  return !names.empty();
}
