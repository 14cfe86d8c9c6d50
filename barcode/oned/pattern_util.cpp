/*
 * Appends altered bar patterns and does decimal arithmetic for the encoders; the append functions
 * grow the target first, then write the new tail.
 */
#include "barcode/oned/pattern_util.h"

#include <algorithm>
#include <cstddef>

namespace BarcodeLib {

void AppendInverted(std::u16string& target, std::string_view pattern) {
  const size_t at = target.size();
  target.resize(at + pattern.size());
  char16_t* out = target.data() + at;
  for (const char c : pattern) *out++ = c == '1' ? u'0' : u'1';
}

void AppendReversed(std::u16string& target, std::string_view pattern) {
  const size_t at = target.size();
  target.resize(at + pattern.size());
  std::copy(pattern.rbegin(), pattern.rend(), target.begin() + static_cast<std::ptrdiff_t>(at));
}

int ParseDigits(const std::u16string& text, size_t index, size_t count) {
  int value = 0;
  // A range that runs past the end of the text is cut short there.
  for (size_t i = index; i < index + count && i < text.size(); ++i) value = value * 10 + (text[i] - u'0');
  return value;
}

// "12" from the right sums to 2 * 3 + 1 = 7, giving '3'; from the left 1 * 3 + 2 = 5 gives '5'. An
// empty text gives '0'.
char16_t Mod10CheckDigit(std::u16string_view text, bool fromRight) {
  int sum = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (!IsDigit(c)) throw kInvalidNumber;
    const size_t place = fromRight ? n - 1 - i : i;
    sum = (sum + (c - u'0') * (place % 2 == 0 ? 3 : 1)) % 10;
  }
  return static_cast<char16_t>(u'0' + (10 - sum) % 10);
}

}  // namespace BarcodeLib
