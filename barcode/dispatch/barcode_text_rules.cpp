/*
 * Checks a text against the rule of its symbology before anything is encoded. IsValidBarcodeText
 * finds the rule by name and tests the length, then the characters, then the check digit. The
 * order matters, since the check digit test then sees only digits, and only texts of the longer
 * length. A rule that leaves the lengths and the check function at their defaults tests characters
 * alone.
 */
#include "barcode/dispatch/barcode_text_rules.h"

#include <algorithm>
#include <iterator>

#include "barcode/dispatch/symbology_names.h"
#include "barcode/oned/ean_upc_encoder.h"
#include "platform/codepage/compare.h"

namespace BarcodeLib {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsOneOf(char16_t c, std::u16string_view set) { return set.find(c) != std::u16string_view::npos; }

bool CodabarChar(char16_t c) { return IsDigit(c) || IsOneOf(c, u"$+-./:"); }
bool Code11Char(char16_t c) { return IsDigit(c) || c == u'-'; }
bool Code39Char(char16_t c) { return IsUpper(c) || IsDigit(c) || IsOneOf(c, u" $%+-./"); }
// Codes 36 to 57 run from '$' to '9'. Without '*' and ',' that leaves the digits and $ % & ' ( ) +
// - . /
bool Code93Char(char16_t c) { return IsUpper(c) || c == u' ' || (c >= 36 && c <= 57 && c != u'*' && c != u','); }
bool AsciiChar(char16_t c) { return c < 128; }
// Besides ASCII, the full-width colon and the two full-width parentheses pass.
bool Code128Char(char16_t c) { return c < 128 || c == 0xFF1A || c == 0xFF08 || c == 0xFF09; }
// Stops before the lower-case letters but lets control characters through; Code128BChar does the
// reverse.
bool Code128AChar(char16_t c) { return c < 96; }
bool Code128BChar(char16_t c) { return c >= 32 && c <= 127; }

// Wraps the member function of an encoder in the plain signature that TextRule::checkHolds stores.
template <typename Encoder>
bool CheckDigitHolds(const std::u16string& fullText) {
  Encoder encoder;
  return encoder.CheckDigitHolds(fullText);
}

struct TextRule {
  const char16_t* name;
  bool (*accepts)(char16_t);
  // Accepted lengths; 0 = any.
  size_t length1 = 0;
  // The length with the check digit. For EAN 13, 12 digits pass without a check, 13 go on to
  // checkHolds, and 11 are refused.
  size_t length2 = 0;
  // A text of the longer length must end in its check digit.
  bool (*checkHolds)(const std::u16string&) = nullptr;
};

// In the order of the dispatch; the first equal name decides.
constexpr TextRule kRules[] = {
    {symbology::kCodabar, CodabarChar},
    {symbology::kCode11, Code11Char},
    {symbology::kCode39, Code39Char},
    {symbology::kCode39Extended, AsciiChar},
    {symbology::kCode93, Code93Char},
    {symbology::kCode93Extended, AsciiChar},
    {symbology::kCode128, Code128Char},
    {symbology::kCode128A, Code128AChar},
    {symbology::kCode128B, Code128BChar},
    {symbology::kCode128C, IsDigit},
    {symbology::kEan8, IsDigit, 7, 8, CheckDigitHolds<EAN8Encoder>},
    {symbology::kEan13, IsDigit, 12, 13, CheckDigitHolds<EAN13Encoder>},
    {symbology::kInterleaved2of5, IsDigit},
    {symbology::kStandard2of5, IsDigit},
    {symbology::kPlessey, IsDigit},
    {symbology::kUpcA, IsDigit, 11, 12, CheckDigitHolds<UPCAEncoder>},
    {symbology::kUpcE, IsDigit, 7, 8, CheckDigitHolds<UPCEEncoder>},
    {symbology::kPostnet, IsDigit},
};

}  // namespace

bool IsValidBarcodeText(const std::u16string& symbology, const std::u16string& text) {
  if (symbology.empty() || text.empty()) return false;
  const auto rule = std::find_if(std::begin(kRules), std::end(kRules), [&](const TextRule& r) {
    return kest::codepage::EqualsIgnoringCase(symbology, r.name);
  });
  if (rule == std::end(kRules)) return true;
  if (rule->length1 != 0 && text.size() != rule->length1 && text.size() != rule->length2) return false;
  if (!std::all_of(text.begin(), text.end(), rule->accepts)) return false;
  return rule->checkHolds == nullptr || text.size() != rule->length2 || rule->checkHolds(text);
}

}  // namespace BarcodeLib
