/*
 * Writes a Code 11 text as modules between two copies of the start-stop pattern. When check
 * characters are wanted, Encode first appends them to the caller's text, which keeps them, and
 * then looks up a pattern for each character. Both steps go through Code11Value, which throws on
 * anything but digits and '-'.
 */
#include "barcode/oned/code11_encoder.h"

#include <string_view>

#include "barcode/oned/pattern_util.h"

namespace BarcodeLib {
namespace {

constexpr EncodeError kUnsupported = u"[Code11] The text contains not suported chars.";

// Digits are their own value, '-' is 10.
int Code11Value(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  if (c == u'-') return 10;
  throw kUnsupported;
}

char16_t Code11Char(int value) { return value == 10 ? u'-' : static_cast<char16_t>(u'0' + value); }

std::string_view Code11Pattern(char16_t c) {
  static constexpr const char* kPatterns[11] = {"101011",  "1101011", "1001011", "1100101",
                                                "1011011", "1101101", "1001101", "1010011",
                                                "1101001", "110101",  "101101"};
  return kPatterns[Code11Value(c)];
}

}  // namespace

void Code11Encoder::CheckDigit(const std::u16string& text, std::u16string& out) {
  out.clear();
  std::vector<int> values;
  values.reserve(text.size() + 1);
  for (char16_t c : text) values.push_back(Code11Value(c));
  const int c = WeightedSumFromRight(values, 10, 11);
  out.push_back(Code11Char(c));
  // K is computed over the text with C already appended. A text of 8 characters gets C alone, one
  // of 9 gets both.
  if (text.size() + 1 >= 10) {
    values.push_back(c);
    out.push_back(Code11Char(WeightedSumFromRight(values, 9, 11)));
  }
}

void Code11Encoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                           bool addCheck) {
  if (text.empty()) throw EncodeError{u"[Code11] Invalid text length 0."};
  if (addCheck) AppendCheckDigit(text);
  out.clear();
  AppendPattern(out, startStop_);
  AppendPattern(out, gap_);
  for (char16_t c : text) {
    // Patterns are 6 or 7 modules long, so positions do not advance evenly: "01" begins at 8 and
    // at 15 (8 + 6 + the gap).
    segments.push_back(static_cast<int>(out.size()));
    AppendPattern(out, Code11Pattern(c));
    AppendPattern(out, gap_);
  }
  AppendPattern(out, startStop_);
}

}  // namespace BarcodeLib
