// Printer lists and printer settings from libcups.
#include <cups/cups.h>

#include <algorithm>
#include <string_view>

#include "platform/spooler/printer_list.h"
#include "platform/spooler/printer_settings.h"

namespace kest::spooler {
namespace {

constexpr int kConnectTimeoutMs = 5000;

// Options that describe the queue or its state rather than how it prints are not settings.
bool IsSetting(std::string_view name) {
  if (name == "printer-resolution") return true;
  return !name.starts_with("printer-") && !name.starts_with("marker-") && name != "device-uri";
}

// Owns one named destination of the default server.
class NamedDest {
 public:
  explicit NamedDest(const std::string& name) : dest_(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr)) {}
  ~NamedDest() {
    if (dest_ != nullptr) cupsFreeDests(1, dest_);
  }
  NamedDest(const NamedDest&) = delete;
  NamedDest& operator=(const NamedDest&) = delete;

  cups_dest_t* get() const { return dest_; }

 private:
  cups_dest_t* dest_;
};

}  // namespace

std::vector<PrinterInfo> ListPrinters() {
  std::vector<PrinterInfo> printers;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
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
  // Localising needs a connection of its own; the default connection is not accepted there.
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                              nullptr);
  if (http == nullptr) return names;
  if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest.get())) {
    const int count = cupsGetDestMediaCount(http, dest.get(), info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
      cups_size_t size{};
      if (!cupsGetDestMediaByIndex(http, dest.get(), info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size)) continue;
      const char* localized = cupsLocalizeDestMedia(http, dest.get(), info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
      const std::string name = localized != nullptr && *localized ? localized : size.media;
      if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    cupsFreeDestInfo(info);
  }
  httpClose(http);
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
    hasMedia = hasMedia || std::string_view(option.name) == "media";
    read.options.emplace_back(option.name, option.value != nullptr ? option.value : "");
  }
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
