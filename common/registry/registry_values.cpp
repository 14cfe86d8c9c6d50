/*
 * Keeps the service identifier and each printer's settings as named values in a registry store.
 * The identifier is read first and created only when no usable one is stored, with the store
 * settling races between programs. Printer settings are serialised on the way in and parsed on the
 * way out, under the printer's name. The forms without a path pass SystemStorePath to the ones
 * that take it.
 */
#include "common/registry/registry_values.h"

#include <cstdint>
#include <cstdio>

#include "platform/codepage/codepage.h"
#include "platform/random/random_bytes.h"
#include "platform/registry/registry_store.h"

namespace {

constexpr char16_t kServiceIdName[] = u"ServiceId";
constexpr size_t kMaxServiceIdChars = 129;
constexpr size_t kMaxPrinterNameChars = 259;

// The limit counts UTF-16 units, not characters, so a surrogate pair uses two.
bool UsablePrinterName(const std::u16string& name) { return !name.empty() && name.size() <= kMaxPrinterNameChars; }

// An empty or over-long stored identifier counts as absent.
bool UsableServiceId(const std::u16string& id) { return !id.empty() && id.size() <= kMaxServiceIdChars; }

}  // namespace

bool CreateServiceIdText(std::u16string& out) {
  uint8_t bytes[16];
  if (!kest::random::FillRandom(bytes, sizeof bytes)) return false;
  // Only the top four bits change: 0xFF becomes 0x4F, so the third group starts with 4.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  // 0xFF becomes 0xBF here, so the fourth group starts with 8, 9, A or B.
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1
  const uint32_t data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
  const unsigned data2 = (unsigned{bytes[4]} << 8) | bytes[5];
  const unsigned data3 = (unsigned{bytes[6]} << 8) | bytes[7];
  // 32 hex digits, 4 hyphens and the terminating NUL.
  char text[37];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", static_cast<unsigned>(data1),
                data2, data3, bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  out.assign(text, text + 36);
  return true;
}

bool GetOrCreateServiceId(std::u16string& out, const std::string& storePath) {
  kest::registry::Store store(storePath);
  std::u16string stored;
  if (store.ReadString(kServiceIdName, stored) && UsableServiceId(stored)) {
    out = stored;
    return true;
  }
  // A separate string, so out stays untouched if creation or storing fails.
  std::u16string created;
  if (!CreateServiceIdText(created)) return false;
  // Another program may have stored one since the read above: the lock decides, and both use
  // what the store holds afterwards.
  if (!store.WriteStringUnless(kServiceIdName, created, UsableServiceId, stored) || !UsableServiceId(stored))
    return false;
  out = stored;
  return true;
}

bool GetOrCreateServiceId(std::u16string& out) {
  return GetOrCreateServiceId(out, kest::registry::SystemStorePath());
}

bool SavePrinterDevMode(const std::u16string& printerName, const std::string& storePath) {
  if (!UsablePrinterName(printerName)) return false;
  kest::spooler::PrinterSettings settings;
  // The spooler takes the name as UTF-8, while the store uses the UTF-16 name as its key.
  if (!kest::spooler::ReadPrinterSettings(kest::codepage::Utf16ToUtf8(printerName), settings)) return false;
  return SavePrinterSettings(printerName, settings, storePath);
}

bool SavePrinterSettings(const std::u16string& printerName, const kest::spooler::PrinterSettings& settings,
                         const std::string& storePath) {
  if (!UsablePrinterName(printerName)) return false;
  return kest::registry::Store(storePath).WriteBinary(printerName, kest::spooler::SerializePrinterSettings(settings));
}

bool ReadSavedPrinterSettings(const std::u16string& printerName, const std::string& storePath,
                              kest::spooler::PrinterSettings& settings) {
  std::string saved;
  // The order matters: the name is checked before the store is opened, and saved must be filled
  // before it is parsed.
  return UsablePrinterName(printerName) && kest::registry::Store(storePath).ReadBinary(printerName, saved) &&
         kest::spooler::ParsePrinterSettings(saved, settings);
}

bool SavePrinterDevMode(const std::u16string& printerName) {
  return SavePrinterDevMode(printerName, kest::registry::SystemStorePath());
}
