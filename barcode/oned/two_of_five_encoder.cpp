/*
 * Encodes digits through one table of wide and narrow elements. The standard form puts a digit's
 * five elements in the bars alone, while the interleaved form weaves two digits together, so both
 * spend ten elements, one on a digit and the other on a pair. The interleaved class inherits
 * CheckDigit and differs in its start and stop patterns and its Encode.
 */
#include "barcode/oned/two_of_five_encoder.h"

#include "barcode/oned/pattern_util.h"

namespace BarcodeLib {
namespace {

// Five elements per digit, two of them wide ('1').
constexpr const char* kDigitPatterns[10] = {"00110", "10001", "01001", "11000", "00101",
                                            "10100", "01100", "00011", "10010", "01010"};

const char* DigitPattern(char16_t c, EncodeError onNonDigit) {
  if (!IsDigit(c)) throw onNonDigit;
  return kDigitPatterns[c - u'0'];
}

}  // namespace

void Standard2of5Encoder::CheckDigit(const std::u16string& text, std::u16string& out) {
  out.clear();
  // Weights 3 and 1 alternating from the rightmost digit, as the symbology defines them.
  out.push_back(Mod10CheckDigit(text, true));
}

void Standard2of5Encoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                                 bool addCheck) {
  if (text.empty()) throw EncodeError{u"[Standard2of5] Invalid text length 0."};
  if (addCheck) AppendCheckDigit(text);
  out.clear();
  AppendPattern(out, start_);
  for (char16_t c : text) {
    const char* pattern = DigitPattern(c, u"[Standard2of5] Only numbers suported.");
    segments.push_back(static_cast<int>(out.size()));
    for (int j = 0; j < 5; ++j) {
      out.push_back(static_cast<char16_t>(pattern[j]));
      out.push_back(u'0');
    }
  }
  AppendPattern(out, stop_);
}

void Interleaved2of5Encoder::Encode(std::u16string& text, std::u16string& out,
                                    std::vector<int>& segments, bool addCheck) {
  if (text.empty()) throw EncodeError{u"[Interleaved2of5] Invalid text length 0."};
  // Only whole pairs have patterns: pad to an even length, counting the check digit to come.
  const size_t finalLength = text.size() + (addCheck ? 1 : 0);
  // Padding comes before the check digit is computed, which keeps that digit last: "12" with
  // addCheck becomes "012" and then "0123". The weights run from the right, so the leading zero
  // does not change the check digit.
  if (finalLength % 2 != 0) text.insert(text.begin(), u'0');
  if (addCheck) AppendCheckDigit(text);
  out.clear();
  AppendPattern(out, start_);
  constexpr EncodeError kOnlyNumbers = u"[Interleaved2of5] Only numbers suported.";
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const char* bars = DigitPattern(text[i], kOnlyNumbers);
    const char* spaces = DigitPattern(text[i + 1], kOnlyNumbers);
    const int position = static_cast<int>(out.size());
    segments.push_back(position);
    // The two digits share the same ten elements, so the second is given the middle of the pair as
    // its position.
    segments.push_back(position + 5);
    // "12" weaves 10001 and 01001 into 1001000011.
    for (int j = 0; j < 5; ++j) {
      out.push_back(static_cast<char16_t>(bars[j]));
      out.push_back(static_cast<char16_t>(spaces[j]));
    }
  }
  AppendPattern(out, stop_);
}

}  // namespace BarcodeLib
