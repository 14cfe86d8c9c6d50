/*
 * Builds the element string of a Codabar symbol by looking up each text character and writing it
 * between the start and stop characters, with a narrow gap on both sides.
 */
#include "barcode/oned/codabar_encoder.h"

#include <string_view>

#include "barcode/oned/pattern_util.h"

namespace BarcodeLib {
namespace {

// Seven elements per character, bars and spaces alternating from a bar; '1' is wide.
std::string_view CodabarPattern(char16_t c) {
  static constexpr const char* kDigits[10] = {"0000011", "0000110", "0001001", "1100000", "0010010",
                                              "1000010", "0100001", "0100100", "0110000", "1001000"};
  if (IsDigit(c)) return kDigits[c - u'0'];
  switch (c) {
    case u'-': return "0001100";
    case u'$': return "0011000";
    case u':': return "1000101";
    case u'/': return "1010001";
    case u'.': return "1010100";
    case u'+': return "0010101";
    // The letters A to D end up here too: Encode writes the frame itself, so the text must not
    // bring its own.
    default: throw EncodeError{u"[Codabar] The text contains not suported chars."};
  }
}

}  // namespace

void CodabarEncoder::CheckDigit(const std::u16string&, std::u16string& out) { out.clear(); }

void CodabarEncoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                            bool addCheck) {
  if (addCheck) AppendCheckDigit(text);
  out.clear();
  AppendPattern(out, start_);
  for (char16_t c : text) {
    const std::string_view pattern = CodabarPattern(c);
    AppendPattern(out, gap_);
    // Taken after the gap, so that it points at the character's first bar: 8 for the first one (7
    // start elements and the gap), then 16, 24.
    segments.push_back(static_cast<int>(out.size()));
    AppendPattern(out, pattern);
  }
  AppendPattern(out, gap_);
  AppendPattern(out, stop_);
}

}  // namespace BarcodeLib
