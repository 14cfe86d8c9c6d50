#pragma once
// A device and sysfs tree of USB printers like the kernel's, below a test folder: the class entry
// links to the printer's USB interface, whose parent folder is the USB device with its descriptor
// strings. Lists read it through DeviceRoots{root.File("dev"), root.File("sys")}.

#include <string>

#include "tests/support/temp_dir.h"

namespace kest::test {

// Adds /dev/usb/<name> for the USB device at the hub port (e.g. "1-2"); a null manufacturer or
// product leaves that descriptor out.
void AddUsbPrinter(const TempDir& root, const std::string& name, const std::string& port, const char* manufacturer,
                   const char* product);

}  // namespace kest::test
