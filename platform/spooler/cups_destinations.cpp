// Printer lists and printer settings from libcups.
#include <cups/cups.h>

#include <algorithm>
#include <string_view>

#include "platform/spooler/named_dest.h"
#include "platform/spooler/printer_list.h"
#include "platform/spooler/printer_settings.h"

namespace kest::spooler {
namespace {

// Options that describe the queue or its state rather than how it prints are not settings.
bool IsSetting(std::string_view name) {
  // Tested first because the prefix rule below would drop it: "printer-state" and "marker-levels"
  // are left out, while "media" and "sides" stay.
  if (name == "printer-resolution") return true;
  return !name.starts_with("printer-") && !name.starts_with("marker-") && name != "device-uri";
}

constexpr int kConnectTimeoutMs = 5000;

}  // namespace

// The 1 asks for a blocking connection. httpConnect2 yields null when the server cannot be reached
// within the time limit.
ServerConnection::ServerConnection()
    : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                         nullptr)) {}

std::vector<PrinterInfo> ListPrinters() {
  std::vector<PrinterInfo> printers;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    // An instance is a saved set of options for the same queue, as in "office/draft", so listing
    // it would repeat the printer.
    if (dest.instance != nullptr || dest.name == nullptr) continue;
    const char* uri = cupsGetOption("device-uri", dest.num_options, dest.options);
    printers.push_back(PrinterInfo{dest.name, uri != nullptr ? uri : ""});
  }
  cupsFreeDests(count, dests);
  return printers;
}

std::vector<std::string> ListPaperNames(const std::string& printer) {
  std::vector<std::string> names;
  NamedDest dest(printer);
  if (dest.get() == nullptr) return names;
  ServerConnection connection;
  http_t* http = connection.get();
  // A server that cannot be reached gives an empty list, the same result as an unknown printer.
  if (http == nullptr) return names;
  if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest.get())) {
    const int count = cupsGetDestMediaCount(http, dest.get(), info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
      cups_size_t size{};
      if (!cupsGetDestMediaByIndex(http, dest.get(), info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size)) continue;
      const char* localized = cupsLocalizeDestMedia(http, dest.get(), info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
      // The media keyword stands in when CUPS has no readable name for the size.
      const std::string name = localized != nullptr && *localized ? localized : size.media;
      // Several sizes can share one readable name. The linear search keeps the order in which CUPS
      // lists them, which a sorted set would lose.
      if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    cupsFreeDestInfo(info);
  }
  return names;
}

bool ReadPrinterSettings(const std::string& printer, PrinterSettings& settings) {
  NamedDest dest(printer);
  if (dest.get() == nullptr) return false;
  PrinterSettings read;
  bool hasMedia = false;
  for (int i = 0; i < dest.get()->num_options; ++i) {
    const cups_option_t& option = dest.get()->options[i];
    if (option.name == nullptr || !IsSetting(option.name)) continue;
    // Noted during the copy, so that a paper saved with the queue is not joined by a second
    // "media" entry below.
    hasMedia = hasMedia || std::string_view(option.name) == "media";
    read.options.emplace_back(option.name, option.value != nullptr ? option.value : "");
  }
  // Only a queue without a saved paper is asked for its default. When that question fails the
  // function still returns true, and the settings simply have no "media" entry.
  if (!hasMedia) {
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get())) {
      cups_size_t size{};
      if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        read.options.emplace_back("media", size.media);
      cupsFreeDestInfo(info);
    }
  }
  settings = std::move(read);
  return true;
}

}  // namespace kest::spooler
