/*
 * Turns text into Code 93 modules by way of character values 0 to 46. CharValue and ValueChar are
 * the two directions of that numbering, and CheckDigit uses both. Code93ExtEncoder rewrites its
 * text with Expand and hands the result to the base Encode. Each successful call rebuilds out but
 * only appends to segments, so a caller that reuses segments must clear it.
 */
#include "barcode/oned/code93_encoder.h"

#include "barcode/oned/full_ascii.h"
#include "barcode/oned/pattern_util.h"

namespace BarcodeLib {
namespace {

constexpr EncodeError kUnsupported = u"[Code93] The text contains unsuported chars.";
constexpr int kValueCount = kCode39CharCount + 4;
// The order here fixes the values 43 to 46 and must match the last four entries of kPatterns.
constexpr char16_t kShiftChars[4] = {kCode93ShiftDollar, kCode93ShiftPercent, kCode93ShiftSlash,
                                     kCode93ShiftPlus};

// Nine modules by value.
constexpr const char* kPatterns[kValueCount] = {
    "100010100", "101001000", "101000100", "101000010", "100101000", "100100100", "100100010",
    "101010000", "100010010", "100001010", "110101000", "110100100", "110100010", "110010100",
    "110010010", "110001010", "101101000", "101100100", "101100010", "100110100", "100011010",
    "101011000", "101001100", "101000110", "100101100", "100010110", "110110100", "110110010",
    "110101100", "110100110", "110010110", "110011010", "101101100", "101100110", "100110110",
    "100111010", "100101110", "111010100", "111010010", "111001010", "101101110", "101110110",
    "110101110", "100100110", "111011010", "111010110", "100110010"};

char16_t ShiftChar(char shift) {
  switch (shift) {
    case '$': return kCode93ShiftDollar;
    case '%': return kCode93ShiftPercent;
    case '/': return kCode93ShiftSlash;
    default: return kCode93ShiftPlus;
  }
}

// 0 to 3 for the shift characters, else -1.
int ShiftIndex(char16_t c) {
  for (int i = 0; i < 4; ++i) {
    if (kShiftChars[i] == c) return i;
  }
  return -1;
}

}  // namespace

int Code93Encoder::CharValue(char16_t c) {
  const int value = Code39CharValue(c);
  if (value >= 0) return value;
  const int shift = ShiftIndex(c);
  if (shift < 0) throw kUnsupported;
  return kCode39CharCount + shift;
}

char16_t Code93Encoder::ValueChar(int value) {
  return value < kCode39CharCount ? kCode39Chars[value] : kShiftChars[value - kCode39CharCount];
}

// C is computed over the text and then joins the values, so that K covers it too. For "AB" the
// values 10 and 11 give C = 11 * 1 + 10 * 2 = 31, 'V'; then K = (31 * 1 + 11 * 2 + 10 * 3) mod 47
// = 36, '-'.
void Code93Encoder::CheckDigit(const std::u16string& text, std::u16string& out) {
  out.clear();
  std::vector<int> values;
  values.reserve(text.size() + 1);
  for (char16_t c : text) values.push_back(CharValue(c));
  const int c = WeightedSumFromRight(values, 20, kValueCount);
  values.push_back(c);
  const int k = WeightedSumFromRight(values, 15, kValueCount);
  out.push_back(ValueChar(c));
  out.push_back(ValueChar(k));
}

void Code93Encoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                           bool addCheck) {
  if (text.empty()) throw EncodeError{u"[Code93] Invalid text length 0."};
  if (addCheck) AppendCheckDigit(text);
  out.clear();
  AppendPattern(out, startStop_);
  for (char16_t c : text) {
    const char* pattern = kPatterns[CharValue(c)];
    segments.push_back(static_cast<int>(out.size()));
    AppendPattern(out, pattern);
  }
  AppendPattern(out, startStop_);
  AppendPattern(out, termination_);
}

std::u16string Code93ExtEncoder::Expand(const std::u16string& text) {
  std::u16string expanded;
  expanded.reserve(text.size() * 2);
  for (char16_t c : text) {
    // The shift characters lie above 127, so they have to pass before the range check.
    if (ShiftIndex(c) >= 0) {
      expanded.push_back(c);
      continue;
    }
    if (c > 127) throw kUnsupported;
    const FullAsciiPair pair = FullAsciiOf(static_cast<char>(c));
    // 'a' becomes the (+) shift and 'A'; '$' becomes the (/) shift and 'D', although the base
    // encoder has a pattern for '$' itself.
    if (pair.shift != 0) expanded.push_back(ShiftChar(pair.shift));
    expanded.push_back(static_cast<char16_t>(pair.letter));
  }
  return expanded;
}

void Code93ExtEncoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                              bool addCheck) {
  // The check characters are added to this local copy, and segments gets one position per expanded
  // character, so two for 'a'.
  std::u16string expanded = Expand(text);
  Code93Encoder::Encode(expanded, out, segments, addCheck);
}

}  // namespace BarcodeLib
