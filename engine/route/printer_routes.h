#pragma once
// A sheet on an installed printer: as a raw document in the printer's language or as drawn pages,
// and the printer settings that give the drawn pages the sheet's paper.

#include <cstdint>
#include <functional>
#include <string>

#include "label/call/print_outcome.h"

namespace kest::spooler {
struct PrinterSettings;
}  // namespace kest::spooler

namespace orvane {

class KPaper;
class PageDevice;

// The printer's current settings with, unless keep is set, the sheet's paper (custom size from the
// page in 0.1 mm, portrait, one copy). True when settings hold settings the printer accepts.
bool SheetPrinterSettings(const KPaper& paper, int32_t keep, const std::u16string& printerName,
                          kest::spooler::PrinterSettings& settings);

// Command bytes as a raw document to the printer; status 0 and no message when it was spooled.
PrintOutcome SpoolRawDocument(const std::u16string& printerName, const std::string& commands);

// A drawn document on the printer with the settings the caller prepared (null: the printer's own)
// at the resolution the sheet was loaded for (where the queue names none), its pages drawn by
// drawPages; a drawing that fails aborts the document with the drawing's outcome.
PrintOutcome PrintDrawnDocument(const std::u16string& printerName, const kest::spooler::PrinterSettings* settings,
                                int32_t dpi, const std::function<PrintOutcome(PageDevice& pages)>& drawPages);

}  // namespace orvane
