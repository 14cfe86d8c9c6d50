#pragma once
// One record's label with its tag data through an RFID kit: the BaoBi add-in or a DASCOM printer.

#include <cstdint>
#include <string>

#include "engine/lfx/loaded_template.h"
#include "label/call/print_outcome.h"

namespace orvane {

// The first record of data with its tag data through the BaoBi add-in, which prints copies of it on
// printer with paperName.
PrintOutcome PrintBaoBiLabel(LoadedTemplate& loaded, int32_t printDefault, const char* data, int32_t dataLength,
                             int32_t copies, const std::u16string& printer, const std::u16string& paperName,
                             int32_t chipClass, int32_t upChannel);

// The first record's label on a DASCOM printer (device as the kit names it) after its HF tag was
// written with key (mode 0 MIFARE Classic, else ISO 15693); the copies are not used.
PrintOutcome PrintDascomLabel(LoadedTemplate& loaded, int32_t printDefault, const char* data, int32_t dataLength,
                              const std::u16string& device, const std::u16string& key, int32_t move, int32_t mode,
                              int32_t keyType);

}  // namespace orvane
