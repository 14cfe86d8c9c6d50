#pragma once
// The settings a printer port's drawn pages start from: the printer's settings saved in the
// registry store (by the configuration program), or the printer's current ones when none of the
// current format are saved.

#include <cstdint>
#include <string>

#include "platform/spooler/printer_settings.h"

namespace orvane {
class LFXContext;
}

namespace kest::service {

// Unless keep is set the sheet's paper of the context's page replaces the paper options. 1 when
// settings hold settings to print with, else 0 (the printer then prints with its own).
int32_t SetupSavedPrinterDevMode(const orvane::LFXContext& context, int32_t keep, const std::u16string& printerName,
                                 const std::string& storePath, kest::spooler::PrinterSettings& settings);

}  // namespace kest::service
