#pragma once
// The GUI's print ports from the sections of its print-settings file (an ini file; paths UTF-8).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ports/print_params.h"

namespace orvane {

// The port of the section, configured from its keys; null when its "Type" names no port kind.
// Copies, print-default and unique flags stay at their defaults for the caller to set.
std::unique_ptr<PrintParams> CreatePrintParams(const std::string& settingsPath, const std::u16string& section);
// The same for a port of the type given (compared exactly), whatever the section's "Type" says.
std::unique_ptr<PrintParams> CreatePrintParams(const std::string& settingsPath, const std::u16string& section,
                                               const std::u16string& type);

struct DascomPortSettings {
  std::u16string device;
  std::u16string key;
  int32_t cpu = 25;
  int32_t mode = 0;
  int32_t keyType = 0;
  int32_t singleColor = 0;
};

// Writes a DASCOM port section ("Type" "DASCOM"). The file holds a tag key, so it is made
// readable by its owner only before the key is written. False when the file cannot be written.
bool WriteDascomPortSettings(const std::string& settingsPath, const std::u16string& section,
                             const DascomPortSettings& settings);

}  // namespace orvane
