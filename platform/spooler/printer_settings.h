#pragma once
// A printer's settings as saved per printer in the registry store: the print server's current
// job options of the printer (media, copies, colour mode, ...), serialised behind a format tag.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kest::spooler {

struct PrinterSettings {
  std::vector<std::pair<std::string, std::string>> options;  // name and value, UTF-8, in server order
};

// The printer's current options; false when the print server does not know the printer.
bool ReadPrinterSettings(const std::string& printer, PrinterSettings& settings);

std::string SerializePrinterSettings(const PrinterSettings& settings);
// False unless the bytes carry this version's format tag and are complete.
bool ParsePrinterSettings(std::string_view bytes, PrinterSettings& settings);

}  // namespace kest::spooler
