/*
 * Turns printer settings into a line-based text and back. Both directions share the tag and the
 * end line, so a cut or foreign text is recognised. Percent escaping lets names and values share
 * lines with the separators, and the order of options is kept.
 */
#include "platform/spooler/printer_settings.h"

#include "platform/codepage/percent_escape.h"

namespace kest::spooler {
namespace {

// The tag line, then one line per option: escaped name, a space, escaped value; then the end line.
constexpr std::string_view kFormatTag = "KestPrinterSettings 1\n";
constexpr std::string_view kEnd = "end\n";

}  // namespace

std::string SerializePrinterSettings(const PrinterSettings& settings) {
  std::string bytes(kFormatTag);
  for (const auto& [name, value] : settings.options)
    bytes += codepage::PercentEscape(name) + ' ' + codepage::PercentEscape(value) + '\n';
  bytes += kEnd;
  return bytes;
}

bool ParsePrinterSettings(std::string_view bytes, PrinterSettings& settings) {
  if (!bytes.starts_with(kFormatTag) || !bytes.ends_with(kEnd)) return false;
  // Tag and end line cannot overlap, as the tag ends in "1" and a newline, so this length cannot
  // underflow.
  bytes = bytes.substr(kFormatTag.size(), bytes.size() - kFormatTag.size() - kEnd.size());
  PrinterSettings parsed;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return false;
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    auto name = codepage::PercentUnescape(line.substr(0, space));
    auto value = codepage::PercentUnescape(line.substr(space + 1));
    // Only the name must be non-empty.
    if (!name || !value || name->empty()) return false;
    parsed.options.emplace_back(std::move(*name), std::move(*value));
  }
  // Assigned last, so a failed parse leaves the caller's settings unchanged.
  settings = std::move(parsed);
  return true;
}

}  // namespace kest::spooler
