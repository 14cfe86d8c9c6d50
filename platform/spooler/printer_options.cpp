/*
 * Lists the job options a queue supports, with their values as machine text and as the server's
 * wording for people. ListPrinterOptions looks the queue up, opens its own connection and fetches
 * the destination info, which all later queries share. For each name in kOptionNames it turns the
 * supported values into text with ValueText and has TextOf find the display name. The connection
 * and the destination must outlive the info.
 */
#include "platform/spooler/printer_options.h"

#include <cups/cups.h>

#include <string_view>

#include "platform/spooler/named_dest.h"

namespace kest::spooler {
namespace {

// The result follows the order of this table, not the server's.
constexpr const char* kOptionNames[] = {
    "media", "media-source", "media-type", "orientation-requested", "print-quality", "printer-resolution",
    "print-color-mode", "sides", "output-bin"};

// "300dpi", "300x600dpi" or the same per centimetre, as job options write resolutions.
std::string ResolutionText(ipp_attribute_t* attribute, int index) {
  int y = 0;
  ipp_res_t units = IPP_RES_PER_INCH;
  const int x = ippGetResolution(attribute, index, &y, &units);
  std::string text = std::to_string(x);
  // The second number appears only when the axes differ: 300 by 600 gives "300x600dpi", 300 by 300
  // gives "300dpi".
  if (y != x) text += "x" + std::to_string(y);
  return text + (units == IPP_RES_PER_CM ? "dpcm" : "dpi");
}

// The value at index as a job option writes it; empty for values of other kinds.
std::string ValueText(const char* option, ipp_attribute_t* attribute, int index) {
  switch (ippGetValueTag(attribute)) {
    case IPP_TAG_KEYWORD:
    case IPP_TAG_NAME:
    case IPP_TAG_NAMELANG:
      if (const char* text = ippGetString(attribute, index, nullptr)) return text;
      return {};
    case IPP_TAG_ENUM:
      return std::to_string(ippGetInteger(attribute, index));
    case IPP_TAG_RESOLUTION:
      return ResolutionText(attribute, index);
    default:
      return {};
  }
}

// The server's name for people of a value; enumerations are looked up by their keyword.
std::string TextOf(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* option, ipp_attribute_t* attribute,
                   int index, const std::string& value) {
  // Localising works on keywords, so an enumeration's number is first turned into its keyword.
  const char* keyword = ippGetValueTag(attribute) == IPP_TAG_ENUM
                            ? ippEnumString(option, ippGetInteger(attribute, index))
                            : value.c_str();
  const char* text = cupsLocalizeDestValue(http, dest, info, option, keyword);
  // Without a localised text the raw value is shown, so a choice never has an empty label.
  return text != nullptr && *text != '\0' ? text : value;
}

}  // namespace

bool ListPrinterOptions(const std::string& printer, std::vector<PrinterOption>& options) {
  NamedDest dest(printer);
  ServerConnection connection;
  if (dest.get() == nullptr || connection.get() == nullptr) return false;
  http_t* http = connection.get();
  cups_dinfo_t* info = cupsCopyDestInfo(http, dest.get());
  if (info == nullptr) return false;
  // Collected apart, so the caller's list stays as it was on failure.
  std::vector<PrinterOption> found;
  for (const char* name : kOptionNames) {
    ipp_attribute_t* supported = cupsFindDestSupported(http, dest.get(), info, name);
    if (supported == nullptr) continue;
    PrinterOption option{name, {}, {}};
    for (int i = 0; i < ippGetCount(supported); ++i) {
      std::string value = ValueText(name, supported, i);
      if (value.empty()) continue;
      std::string text = TextOf(http, dest.get(), info, name, supported, i, value);
      // The text is made before this line because value is moved from here.
      option.choices.push_back({std::move(value), std::move(text)});
    }
    if (option.choices.empty()) continue;
    if (ipp_attribute_t* byDefault = cupsFindDestDefault(http, dest.get(), info, name))
      option.defaultValue = ValueText(name, byDefault, 0);
    found.push_back(std::move(option));
  }
  // The loop has no early return, so the info is freed exactly once, while the connection is still
  // open.
  cupsFreeDestInfo(info);
  options = std::move(found);
  return true;
}

}  // namespace kest::spooler
