#include "barcode/oned/msi_plessey_encoder.h"

#include "barcode/oned/pattern_util.h"

namespace BarcodeLib {

// The digits at odd places from the right (the rightmost is place 1), read as one number, are
// doubled; the digits of that double and the digits at even places are summed. The number can be
// of any length, so it is doubled digit by digit from the right with a carry.
void MSIPlesseyEncoder::CheckDigit(const std::u16string& text, std::u16string& out) {
  out.clear();
  for (char16_t c : text) {
    if (!IsDigit(c)) throw kInvalidNumber;
  }
  int sum = 0;
  int carry = 0;
  const size_t n = text.size();
  for (size_t place = 1; place <= n; ++place) {
    const int digit = text[n - place] - u'0';
    if (place % 2 == 0) {
      sum = (sum + digit) % 10;
      continue;
    }
    const int doubled = digit * 2 + carry;
    sum = (sum + doubled % 10) % 10;
    carry = doubled / 10;
  }
  sum = (sum + carry) % 10;
  out.push_back(static_cast<char16_t>(u'0' + (10 - sum) % 10));
}

void MSIPlesseyEncoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                               bool addCheck) {
  if (text.empty()) throw EncodeError{u"[MSIPlessey] Invalid text length ."};
  if (addCheck) AppendCheckDigit(text);
  out.clear();
  AppendPattern(out, start_);
  for (char16_t c : text) {
    if (!IsDigit(c)) throw EncodeError{u"[MSIPlessey] Only numbers suported."};
    segments.push_back(static_cast<int>(out.size()));
    const int digit = c - u'0';
    for (int bit = 3; bit >= 0; --bit) AppendPattern(out, (digit >> bit) & 1 ? "110" : "100");
  }
  AppendPattern(out, stop_);
}

}  // namespace BarcodeLib
