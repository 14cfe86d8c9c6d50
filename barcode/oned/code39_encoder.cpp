/*
 * Encodes Code 39 text as wide and narrow elements, and full ASCII text by rewriting it into Code
 * 39 characters first. The extended encoder expands its text into a local copy and runs the base
 * Encode on that, so both share the patterns and the check character. A character outside the set
 * throws from CharValue.
 */
#include "barcode/oned/code39_encoder.h"

#include "barcode/oned/full_ascii.h"
#include "barcode/oned/pattern_util.h"

namespace BarcodeLib {
namespace {

constexpr EncodeError kUnsupported = u"[Code39] The text contains unsuported chars.";

// Nine elements by value, bars and spaces alternating from a bar; three of them wide ('1').
constexpr const char* kPatterns[kCode39CharCount] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
    "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
    "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
    "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
    "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
    "000101010"};

}  // namespace

int Code39Encoder::CharValue(char16_t c) {
  const int value = Code39CharValue(c);
  if (value < 0) throw kUnsupported;
  return value;
}

void Code39Encoder::CheckDigit(const std::u16string& text, std::u16string& out) {
  out.clear();
  int sum = 0;
  // Reduced at each step, so a long text cannot overflow the sum. "ZZ" gives 35 + 35 = 70, less 43
  // leaves 27, which is 'R'.
  for (char16_t c : text) sum = (sum + CharValue(c)) % kCode39CharCount;
  out.push_back(kCode39Chars[sum]);
}

void Code39Encoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                           bool addCheck) {
  // Tested before the check character is added, or an empty text would be encoded as a lone check
  // character.
  if (text.empty()) throw EncodeError{u"[Code39] Invalid text length 0."};
  if (addCheck) AppendCheckDigit(text);
  out.clear();
  AppendPattern(out, startStop_);
  for (char16_t c : text) {
    const char* pattern = kPatterns[CharValue(c)];
    AppendPattern(out, gap_);
    segments.push_back(static_cast<int>(out.size()));
    AppendPattern(out, pattern);
  }
  AppendPattern(out, gap_);
  AppendPattern(out, startStop_);
}

void Code39ExtEncoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                              bool addCheck) {
  std::u16string expanded;
  expanded.reserve(text.size() * 2);
  for (char16_t c : text) {
    // Has to come before the narrowing to char, which would turn U+0141 into 'A'.
    if (c > 127) throw kUnsupported;
    const FullAsciiPair pair = FullAsciiOf(static_cast<char>(c));
    if (pair.shift != 0) expanded.push_back(static_cast<char16_t>(pair.shift));
    expanded.push_back(static_cast<char16_t>(pair.letter));
  }
  // Positions are recorded per expanded character, so 'a', expanded to "+A", adds two.
  Code39Encoder::Encode(expanded, out, segments, addCheck);
  // The base call left the check character at the end of expanded; the caller's text gets it too,
  // but stays unexpanded.
  if (addCheck && !expanded.empty()) text.push_back(expanded.back());
}

}  // namespace BarcodeLib
