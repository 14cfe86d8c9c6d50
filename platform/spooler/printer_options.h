#pragma once
// The properties of a print-server queue: the job options it takes, each with the values it
// supports, as a properties dialog offers them.

#include <string>
#include <vector>

namespace kest::spooler {

struct OptionChoice {
  std::string value;  // as a job option takes it: a keyword, an enumeration's number, "300dpi"
  std::string text;   // the print server's name of the value for people
};

struct PrinterOption {
  std::string name;                   // the job option: "media", "orientation-requested", ...
  std::vector<OptionChoice> choices;  // in the server's order, never empty
  std::string defaultValue;           // the queue's default; empty when it has none
};

// The job options that set how the queue prints (paper, paper source and type, orientation, quality,
// resolution, colour mode, sides, output bin), in that order, each one the queue supports at
// least one value of. False when the print server cannot be reached or does not know the queue.
bool ListPrinterOptions(const std::string& printer, std::vector<PrinterOption>& options);

}  // namespace kest::spooler
