// The paper, orientation and copy options of saved printer settings.
#include <cups/cups.h>  // before pwg.h, which needs its types
#include <cups/pwg.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/spooler/printer_settings.h"

namespace kest::spooler {
namespace {

constexpr std::string_view kCustomPrefix = "Custom.";

// Options that would compete with the ones SetCustomPaper writes. The match is exact, case
// included.
bool ChoosesPaperOrCopies(std::string_view name) {
  for (std::string_view replaced : {"media", "media-col", "PageSize", "PageRegion", "orientation-requested",
                                    "landscape", "copies"})
    if (name == replaced) return true;
  return false;
}

// Tenths of a millimetre as "104" or "104.5".
std::string Millimetres(int tenths) {
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

// Reads "104" or "104.5" (at most one decimal) as tenths.
bool ParseTenths(std::string_view text, int& tenths) {
  // Without a dot, find gives npos and substr then takes the whole text.
  const size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  int value = 0;
  const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
  // All of the whole part must be digits read by from_chars, so "10a" fails. The cap keeps the
  // later steps within int: 100000.9 becomes 1000009 tenths, and ten times that in SizeOfName.
  if (whole.empty() || error != std::errc() || end != whole.data() + whole.size() || value > 100000) return false;
  int decimal = 0;
  if (dot != std::string_view::npos) {
    const std::string_view fraction = text.substr(dot + 1);
    if (fraction.size() != 1 || fraction[0] < '0' || fraction[0] > '9') return false;
    decimal = fraction[0] - '0';
  }
  // "30.5" gives 30 * 10 + 5 = 305; "104" gives 1040.
  tenths = value * 10 + decimal;
  return true;
}

// Returns the first match, or null when the name is absent. The pointer goes into settings and is
// valid only until its options change.
const std::string* Find(const PrinterSettings& settings, std::string_view name) {
  for (const auto& [key, value] : settings.options)
    if (key == name) return &value;
  return nullptr;
}

// A positive whole number of at most five digits taking all of text.
bool ParsePositive(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && text.size() <= 5 && error == std::errc() && end == text.data() + text.size() && value > 0;
}

// "w288h432": a driver's size in points.
bool PointSizeOf(std::string_view name, int& width, int& length) {
  // The text before the h, less the leading w, is the width and the rest is the length. Both
  // outputs are written only after both numbers have parsed.
  const size_t h = name.find('h');
  int points[2] = {};
  if (!name.starts_with('w') || h == std::string_view::npos || !ParsePositive(name.substr(1, h - 1), points[0]) ||
      !ParsePositive(name.substr(h + 1), points[1]))
    return false;
  // A point is 1/72 inch and an inch is 2540 hundredths of a millimetre; adding 36, half the
  // divisor, rounds to the nearest. For "w288h432" this gives 10160 by 15240. Five digits at most
  // keep the product within int.
  width = (points[0] * 2540 + 36) / 72;
  length = (points[1] * 2540 + 36) / 72;
  return true;
}

// "Custom.104x30.5mm", the custom media of a label sheet, in 0.1 mm.
bool CustomSizeOfName(std::string_view text, int& widthTenthMm, int& lengthTenthMm) {
  if (!text.starts_with(kCustomPrefix) || !text.ends_with("mm")) return false;
  // The prefix ends in a dot and so cannot overlap "mm", which means the length passed here cannot
  // drop below zero. "Custom.104x30.5mm" leaves "104x30.5".
  text = text.substr(kCustomPrefix.size(), text.size() - kCustomPrefix.size() - 2);
  const size_t by = text.find('x');
  int width = 0, length = 0;
  if (by == std::string_view::npos || !ParseTenths(text.substr(0, by), width) ||
      !ParseTenths(text.substr(by + 1), length) || width <= 0 || length <= 0)
    return false;
  // Written only on success, so SizeOfName can go on to try other forms with its outputs
  // unchanged.
  widthTenthMm = width;
  lengthTenthMm = length;
  return true;
}

// One media or page size name in 0.01 mm.
bool SizeOfName(const std::string& name, int& width, int& length) {
  // Custom names come in tenths and are scaled to hundredths: 1040 by 305 becomes 10400 by 3050.
  if (CustomSizeOfName(name, width, length)) {
    width *= 10;
    length *= 10;
    return true;
  }
  if (PointSizeOf(name, width, length)) return true;
  // The tables are tried from self-describing PWG names through legacy names to PPD names; the
  // first hit decides.
  const pwg_media_t* media = pwgMediaForPWG(name.c_str());
  if (media == nullptr) media = pwgMediaForLegacy(name.c_str());
  if (media == nullptr) media = pwgMediaForPPD(name.c_str());
  if (media == nullptr || media->width <= 0 || media->length <= 0) return false;
  width = media->width;  // 2540ths of an inch are hundredths of a millimetre
  length = media->length;
  return true;
}

}  // namespace

void SetCustomPaper(PrinterSettings& settings, int widthTenthMm, int lengthTenthMm) {
  auto& options = settings.options;
  // The old options go first: Find returns the first match, so a leftover "media" would hide the
  // new one. The other options keep their order.
  options.erase(std::remove_if(options.begin(), options.end(),
                               [](const auto& option) { return ChoosesPaperOrCopies(option.first); }),
                options.end());
  // 1040 by 305 is written as "Custom.104x30.5mm", the form CustomPaperOf reads back.
  options.emplace_back("media", std::string(kCustomPrefix) + Millimetres(widthTenthMm) + "x" +
                                    Millimetres(lengthTenthMm) + "mm");
  // 3 is the IPP value for portrait.
  options.emplace_back("orientation-requested", "3");
  options.emplace_back("copies", "1");
}

// Accepts only a "media" value that is a single custom size; a standard name or a comma-separated
// list gives false.
bool CustomPaperOf(const PrinterSettings& settings, int& widthTenthMm, int& lengthTenthMm) {
  const std::string* media = Find(settings, "media");
  return media != nullptr && CustomSizeOfName(*media, widthTenthMm, lengthTenthMm);
}

bool PaperSizeOf(const PrinterSettings& settings, int& widthHundredthMm, int& lengthHundredthMm) {
  for (std::string_view option : {"media", "PageSize", "PageRegion"}) {
    const std::string* value = Find(settings, option);
    // An option that is absent, or present without a recognisable size, passes the search on to
    // the next one.
    if (value == nullptr) continue;
    std::string_view names(*value);
    while (!names.empty()) {
      const size_t comma = names.find(',');
      // A copy, because the pwg lookups need a terminated string and the view does not end at the
      // comma.
      const std::string name(names.substr(0, comma));
      // Drops the name and its comma; after the last name the view becomes empty, which ends the
      // loop.
      names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
      if (SizeOfName(name, widthHundredthMm, lengthHundredthMm)) return true;
    }
  }
  return false;
}

bool ResolutionOf(const PrinterSettings& settings, int& dotsPerInch) {
  const std::string* resolution = Find(settings, "printer-resolution");
  if (resolution == nullptr) return false;
  // "203dpi" or "300x600dpi": the horizontal value.
  int value = 0;
  // Stops at the first character that is not a digit: "300x600dpi" gives 300 and leaves "x600dpi".
  // A bare number is refused because a unit or a second value has to follow.
  const auto [end, error] = std::from_chars(resolution->data(), resolution->data() + resolution->size(), value);
  const std::string_view rest(end, static_cast<size_t>(resolution->data() + resolution->size() - end));
  if (error != std::errc() || value < 1 || value > 10000 || !(rest.starts_with("dpi") || rest.starts_with("x")))
    return false;
  dotsPerInch = value;
  return true;
}

}  // namespace kest::spooler
