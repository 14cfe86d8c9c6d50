// The paper, orientation and copy options of saved printer settings.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/spooler/printer_settings.h"

namespace kest::spooler {
namespace {

constexpr std::string_view kCustomPrefix = "Custom.";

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
  const size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  int value = 0;
  const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
  if (whole.empty() || error != std::errc() || end != whole.data() + whole.size() || value > 100000) return false;
  int decimal = 0;
  if (dot != std::string_view::npos) {
    const std::string_view fraction = text.substr(dot + 1);
    if (fraction.size() != 1 || fraction[0] < '0' || fraction[0] > '9') return false;
    decimal = fraction[0] - '0';
  }
  tenths = value * 10 + decimal;
  return true;
}

const std::string* Find(const PrinterSettings& settings, std::string_view name) {
  for (const auto& [key, value] : settings.options)
    if (key == name) return &value;
  return nullptr;
}

}  // namespace

void SetCustomPaper(PrinterSettings& settings, int widthTenthMm, int lengthTenthMm) {
  auto& options = settings.options;
  options.erase(std::remove_if(options.begin(), options.end(),
                               [](const auto& option) { return ChoosesPaperOrCopies(option.first); }),
                options.end());
  options.emplace_back("media", std::string(kCustomPrefix) + Millimetres(widthTenthMm) + "x" +
                                    Millimetres(lengthTenthMm) + "mm");
  options.emplace_back("orientation-requested", "3");
  options.emplace_back("copies", "1");
}

bool CustomPaperOf(const PrinterSettings& settings, int& widthTenthMm, int& lengthTenthMm) {
  const std::string* media = Find(settings, "media");
  if (media == nullptr) return false;
  std::string_view text(*media);
  if (!text.starts_with(kCustomPrefix) || !text.ends_with("mm")) return false;
  text = text.substr(kCustomPrefix.size(), text.size() - kCustomPrefix.size() - 2);
  const size_t by = text.find('x');
  int width = 0, length = 0;
  if (by == std::string_view::npos || !ParseTenths(text.substr(0, by), width) ||
      !ParseTenths(text.substr(by + 1), length) || width <= 0 || length <= 0)
    return false;
  widthTenthMm = width;
  lengthTenthMm = length;
  return true;
}

bool ResolutionOf(const PrinterSettings& settings, int& dotsPerInch) {
  const std::string* resolution = Find(settings, "printer-resolution");
  if (resolution == nullptr) return false;
  // "203dpi" or "300x600dpi": the horizontal value.
  int value = 0;
  const auto [end, error] = std::from_chars(resolution->data(), resolution->data() + resolution->size(), value);
  const std::string_view rest(end, static_cast<size_t>(resolution->data() + resolution->size() - end));
  if (error != std::errc() || value < 1 || value > 10000 || !(rest.starts_with("dpi") || rest.starts_with("x")))
    return false;
  dotsPerInch = value;
  return true;
}

}  // namespace kest::spooler
