/*
 * Computes the check digit and writes the bars digit by digit, recording where each digit starts;
 * n encoded digits give 5n + 2 bars.
 */
#include "barcode/oned/postnet_encoder.h"

#include <string_view>

#include "barcode/oned/pattern_util.h"

namespace BarcodeLib {
namespace {

constexpr std::string_view kDigitBars[10] = {"11000", "00011", "00101", "00110", "01001",
                                        "01010", "01100", "10001", "10010", "10100"};

}  // namespace

// The result brings the digit sum up to a multiple of ten: "12346" sums to 16, so the check digit
// is '4'.
void PostNetEncoder::CheckDigit(const std::u16string& text, std::u16string& out) {
  out.clear();
  int sum = 0;
  for (char16_t c : text) {
    if (IsDigit(c)) sum = (sum + (c - u'0')) % 10;
  }
  out.push_back(static_cast<char16_t>(u'0' + (10 - sum) % 10));
}

void PostNetEncoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                            bool addCheck) {
  if (text.empty()) throw EncodeError{u"[PostNet] Tamanho de texto invalido 0."};
  // Done before the loop so that the check digit gets bars and a position like the others.
  if (addCheck) AppendCheckDigit(text);
  out.clear();
  AppendPattern(out, frame_);
  for (char16_t c : text) {
    if (!IsDigit(c)) throw EncodeError{u"[PostNet] O padrao suporta apenas numeros."};
    segments.push_back(static_cast<int>(out.size()));
    AppendPattern(out, kDigitBars[c - u'0']);
  }
  AppendPattern(out, frame_);
}

}  // namespace BarcodeLib
