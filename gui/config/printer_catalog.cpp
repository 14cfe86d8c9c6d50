/*
 * Forwards both catalog calls to the enumeration functions of device_lists. PrintServerCatalog
 * hands out one static object without state, built at the first call, which callers share and must
 * not delete.
 */
#include "gui/config/printer_catalog.h"

namespace kest::gui {
namespace {

class PrintServer final : public PrinterCatalog {
 public:
  bool Printers(DeviceEntryList& printers) override { return EnumLocalPrinters(printers); }
  bool Papers(const std::u16string& printer, const std::u16string& port, std::vector<std::u16string>& names) override {
    return EnumPaperNames(printer, port, names);
  }
};

}  // namespace

PrinterCatalog& PrintServerCatalog() {
  static PrintServer catalog;
  return catalog;
}

}  // namespace kest::gui
