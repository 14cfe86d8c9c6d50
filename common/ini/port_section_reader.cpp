/*
 * Reads typed values from one ini section and gathers them into settings structs. A
 * PortSectionReader only remembers path, section and text limit; each getter asks the profile
 * functions anew, and the Read functions below go through those getters, so missing keys take the
 * fallbacks stored with the key names.
 */
#include "common/ini/port_section_reader.h"

#include <algorithm>
#include <utility>

#include "platform/profile/profile.h"

namespace kest::port_section {

PortSectionReader::PortSectionReader(std::string path, std::u16string section, size_t textChars)
    : path_(std::move(path)), section_(std::move(section)), textChars_(textChars) {}

std::u16string PortSectionReader::Text(std::u16string_view key) const {
  std::u16string value;
  kest::profile::ReadString(path_, section_, key, u"", textChars_, value);
  // Without a NUL, find returns npos, the largest size_t, and min keeps the full length.
  value.resize(std::min(value.find(u'\0'), value.size()));
  return value;
}

int PortSectionReader::Int(IntKey key) const { return Int(key.name, key.fallback); }

int PortSectionReader::Int(std::u16string_view key, int fallback) const {
  return kest::profile::ReadInt(path_, section_, key, fallback);
}

// Any non-zero number counts as set, so a stored 7 or -1 gives 1.
int PortSectionReader::Flag(IntKey key) const { return Int(key) != 0 ? 1 : 0; }

SerialSettings ReadSerialSettings(const PortSectionReader& keys) {
  SerialSettings settings;
  settings.baudRate = keys.Int(kRate);
  settings.byteSize = static_cast<uint8_t>(keys.Int(kByteSize));
  settings.parity = static_cast<uint8_t>(keys.Int(kParity));
  settings.stopBits = static_cast<uint8_t>(keys.Int(kStopBits));
  return settings;
}

PrinterSettings ReadPrinterSettings(const PortSectionReader& keys) {
  PrinterSettings settings;
  settings.langSet = keys.Int(kLangSet);
  settings.autoAdaptive = keys.Int(kAutoAdaptive);
  settings.singleColor = keys.Int(kSingleColor);
  settings.initParams = keys.Int(kInitParams);
  // DpiValue counts only while DpiConvert is non-zero: with DpiConvert=0 and DpiValue=300, dpi
  // stays 0.
  if (keys.Int(kDpiConvert) != 0) settings.dpi = keys.Int(kDpiValue);
  return settings;
}

DascomSettings ReadDascomSettings(const PortSectionReader& keys) {
  DascomSettings settings;
  settings.device = keys.Text(kDevice);
  settings.key = keys.Text(kKey);
  settings.cpu = keys.Int(kCpu);
  settings.mode = keys.Flag(kMode);
  settings.keyType = keys.Flag(kKeyType);
  return settings;
}

}  // namespace kest::port_section
