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

// Where the device nodes and sysfs are; tests point them at a tree of their own.
struct DeviceRoots {
  std::string dev = "/dev";
  std::string sys = "/sys";
};

// The devices in number order. An absent device folder is an empty list; false only when it
// exists and cannot be read.
bool ListUsbPrinters(std::vector<UsbPrinterDevice>& devices, const DeviceRoots& roots = {});

}  // namespace kest::devices
