#pragma once
// The values the system keeps in its registry store: the service identifier and the saved
// settings of each printer. The forms without a store path use the store in the program folder.

#include <string>

// Returns the stored identifier, or creates, stores and returns a new one. Creation is serialised
// between processes, so two programs asking at once end up with the same identifier. out is set
// only on success.
bool GetOrCreateServiceId(std::u16string& out, const std::string& storePath);
bool GetOrCreateServiceId(std::u16string& out);

// Stores the printer's current settings as the binary value named after the printer (at most
// 259 characters); true only when the value was written.
bool SavePrinterDevMode(const std::u16string& printerName, const std::string& storePath);
bool SavePrinterDevMode(const std::u16string& printerName);

// A new random identifier: "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"; false when the
// random source fails.
bool CreateServiceIdText(std::u16string& out);
