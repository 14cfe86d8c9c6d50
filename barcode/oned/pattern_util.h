#pragma once
// Small helpers shared by the 1D encoders.

#include <string>
#include <string_view>

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Appends an ASCII pattern of '0' and '1'. Widened in place: appending a range of another character type
// would build a temporary string.
inline void AppendPattern(std::u16string& target, std::string_view pattern) {
  const size_t at = target.size();
  target.resize(at + pattern.size());
  char16_t* out = target.data() + at;
  for (const char c : pattern) *out++ = static_cast<char16_t>(c);
}
// Appends the pattern with '1' and '0' exchanged.
void AppendInverted(std::u16string& target, std::string_view pattern);
// Appends the pattern from its last character to its first.
void AppendReversed(std::u16string& target, std::string_view pattern);

// Decimal value of count characters of text from index; the caller has checked they are digits.
int ParseDigits(const std::u16string& text, size_t index, size_t count);

// Modulo-10 check digit with weights 3 and 1 alternating, weight 3 on the rightmost digit when
// fromRight is set, else on the leftmost. A non-digit throws "Invalid number".
char16_t Mod10CheckDigit(std::u16string_view text, bool fromRight);

// Sum of value * weight over the values modulo modulus, weights 1 to maxWeight repeating from the
// last value.
template <typename Values>
int WeightedSumFromRight(const Values& values, int maxWeight, int modulus) {
  int sum = 0;
  int weight = 1;
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    sum = (sum + *it * weight) % modulus;
    weight = weight == maxWeight ? 1 : weight + 1;
  }
  return sum;
}

inline constexpr EncodeError kInvalidNumber = u"Invalid number";

}  // namespace BarcodeLib
