#pragma once
// The installed printers and their paper names, as the port editors list them.

#include <string>
#include <vector>

#include "common/devices/device_lists.h"

namespace kest::gui {

class PrinterCatalog {
 public:
  virtual ~PrinterCatalog() = default;
  // Empties printers and appends each {printer name, port name}; false when there are none.
  virtual bool Printers(DeviceEntryList& printers) = 0;
  // Appends the printer's paper names; false when the list stays empty.
  virtual bool Papers(const std::u16string& printer, const std::u16string& port, std::vector<std::u16string>& names) = 0;
};

// The print server's queues and their media.
PrinterCatalog& PrintServerCatalog();

}  // namespace kest::gui
