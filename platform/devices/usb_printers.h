#pragma once
// USB printer devices (/dev/usb/lp*), described by the manufacturer and product of their USB
// device in sysfs.

#include <string>
#include <vector>

namespace kest::devices {

struct UsbPrinterDevice {
  std::string path;         // the device node, e.g. /dev/usb/lp0
  std::string description;  // "manufacturer product", either part may be missing; UTF-8
};

// The devices in number order. devRoot and sysRoot stand for /dev and /sys. An absent device
// folder is an empty list; false only when it exists and cannot be read.
bool ListUsbPrinters(std::vector<UsbPrinterDevice>& devices, const std::string& devRoot = "/dev",
                     const std::string& sysRoot = "/sys");

}  // namespace kest::devices
