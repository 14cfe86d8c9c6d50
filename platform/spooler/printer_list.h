#pragma once
// The printers of the print server and their paper names. Without a reachable print server every
// list is empty; that is not an error.

#include <string>
#include <vector>

namespace kest::spooler {

struct PrinterInfo {
  std::string name;  // queue name, UTF-8
  std::string port;  // device URI, empty when the server does not say
};

// Local and connected printers in the server's order (instances left out).
std::vector<PrinterInfo> ListPrinters();

// Localised names of the media the printer supports, each once, in the server's order.
std::vector<std::string> ListPaperNames(const std::string& printer);

}  // namespace kest::spooler
