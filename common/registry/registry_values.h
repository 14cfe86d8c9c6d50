#pragma once
// The values the system keeps in its registry store: the service identifier and the saved
// settings of each printer. The forms without a store path use the store in the program folder.

#include <string>

#include "platform/spooler/printer_settings.h"

// Returns the stored identifier, or creates, stores and returns a new one. Creation is serialised
// between processes, so two programs asking at once end up with the same identifier. out is set
// only on success.
bool GetOrCreateServiceId(std::u16string& out, const std::string& storePath);
bool GetOrCreateServiceId(std::u16string& out);

// Stores the printer's current settings as the binary value named after the printer (at most
// 259 characters); true only when the value was written.
bool SavePrinterDevMode(const std::u16string& printerName, const std::string& storePath);
bool SavePrinterDevMode(const std::u16string& printerName);
// Stores the given settings the same way.
bool SavePrinterSettings(const std::u16string& printerName, const kest::spooler::PrinterSettings& settings,
                         const std::string& storePath);
// The settings saved for the printer; false when there are none of this version's format (no
// store, no value, a value of another format or a name that cannot have one).
bool ReadSavedPrinterSettings(const std::u16string& printerName, const std::string& storePath,
                              kest::spooler::PrinterSettings& settings);

// A new random identifier: "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"; false when the
// random source fails.
bool CreateServiceIdText(std::u16string& out);
