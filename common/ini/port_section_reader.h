#pragma once
// Reads the keys of one port section of an ini file, and the groups of keys that the service's
// ports and the GUI's ports both take from a section.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ini/port_section_keys.h"

namespace kest::port_section {

// Texts of the service's shared file are read into the buffers of CIniFile; the GUI's ports read
// folder and device paths of any length.
inline constexpr size_t kIniTextChars = 260;
inline constexpr size_t kLongTextChars = 4096;

class PortSectionReader {
 public:
  // path: UTF-8. A text holds at most textChars - 1 characters and ends at its first NUL.
  PortSectionReader(std::string path, std::u16string section, size_t textChars);

  // Empty when the key is missing.
  std::u16string Text(std::u16string_view key) const;
  // As the profile functions read integers: the leading signed decimal number, the fallback when
  // the key is missing or empty.
  int Int(IntKey key) const;
  int Int(std::u16string_view key, int fallback = 0) const;
  // 1 when the integer is not 0, else 0.
  int Flag(IntKey key) const;

  const std::u16string& section() const { return section_; }

 private:
  std::string path_;
  std::u16string section_;
  size_t textChars_;
};

// A COM section's line settings, as stored (the route refuses what the line cannot take).
struct SerialSettings {
  int32_t baudRate = kRate.fallback;
  uint8_t byteSize = kByteSize.fallback;
  uint8_t parity = 0;
  uint8_t stopBits = 0;
};
SerialSettings ReadSerialSettings(const PortSectionReader& keys);

// A LOCAL section's printing options.
struct PrinterSettings {
  int32_t langSet = 0;       // non-zero: printer-language documents; 0: drawn pages
  int32_t autoAdaptive = 0;  // non-zero: the paper of the saved printer settings
  int32_t singleColor = 0;
  int32_t initParams = kInitParams.fallback;
  int32_t dpi = 0;  // DpiValue when DpiConvert is set; 0: the template's own resolution
};
PrinterSettings ReadPrinterSettings(const PortSectionReader& keys);

// A DASCOM section's printer and tag settings (the key is a secret: never logged or shown).
struct DascomSettings {
  std::u16string device;
  std::u16string key;
  int32_t cpu = kCpu.fallback;
  int32_t mode = 0;     // 0 or 1
  int32_t keyType = 0;  // 0 or 1
};
DascomSettings ReadDascomSettings(const PortSectionReader& keys);

}  // namespace kest::port_section
