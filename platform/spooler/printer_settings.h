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

// Sets the paper of a label sheet: custom media of width x length in 0.1 mm, portrait, one copy.
// Options that choose a paper, an orientation or a copy count of their own are replaced.
void SetCustomPaper(PrinterSettings& settings, int widthTenthMm, int lengthTenthMm);
// The custom paper the settings name, in 0.1 mm; false when they name none.
bool CustomPaperOf(const PrinterSettings& settings, int& widthTenthMm, int& lengthTenthMm);
// The paper the settings name, in 0.01 mm: the first size in "media" (a list of media names may
// hold a source and a type as well), else in "PageSize" or "PageRegion". Sizes are custom media
// ("Custom.104x30mm"), self-describing names ("iso_a6_105x148mm"), the print server's standard
// names ("A6", "Letter", "iso-a6") or driver sizes in points ("w288h432"). False when none.
bool PaperSizeOf(const PrinterSettings& settings, int& widthHundredthMm, int& lengthHundredthMm);
// The resolution the settings name ("printer-resolution", e.g. "203dpi"); false when none.
bool ResolutionOf(const PrinterSettings& settings, int& dotsPerInch);

std::string SerializePrinterSettings(const PrinterSettings& settings);
// False unless the bytes carry this version's format tag and are complete.
bool ParsePrinterSettings(std::string_view bytes, PrinterSettings& settings);

}  // namespace kest::spooler
