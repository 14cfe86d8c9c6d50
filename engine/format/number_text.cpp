/*
 * Converts between numbers and text with the standard from_chars and to_chars, which ignore the
 * locale. The two parsers skip white space and take the sign themselves, then read as far as the
 * number goes. FormatNumberText writes fixed decimals first and then edits that string, trimming
 * zeros before it inserts separators.
 */
#include "engine/format/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orvane {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// After the sign: hexadecimal with "0x", else decimal, inf or nan.
const char* ParseUnsignedDouble(const char* begin, const char* end, double& value) {
  std::chars_format format = std::chars_format::general;
  const char* digits = begin;
  // A digit must follow the prefix; otherwise "0xg" is read as decimal and gives 0 from its first
  // character.
  if (end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X') &&
      (IsHexDigit(begin[2]) || (begin[2] == '.' && end - begin > 3 && IsHexDigit(begin[3])))) {
    format = std::chars_format::hex;
    digits = begin + 2;
  }
  // The caller has already taken the sign, and from_chars would accept another minus, so "--5" is
  // refused here.
  if (digits == end || *digits == '-' || *digits == '+') return begin;
  const auto result = std::from_chars(digits, end, value, format);
  if (result.ec == std::errc::invalid_argument) return begin;
  if (result.ec == std::errc::result_out_of_range) {
    // Too large becomes infinity, too small zero, as the C library does.
    const std::string_view read(digits, static_cast<size_t>(result.ptr - digits));
    // from_chars leaves value unset on this error. In hexadecimal "e" is a digit, so "p" marks the
    // exponent.
    const size_t exponent = read.find_first_of(format == std::chars_format::hex ? "pP" : "eE");
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < read.size() && read[exponent + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return result.ptr;
}

}  // namespace

bool ParseLeadingDouble(std::string_view text, double& value) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsSpace(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  double parsed = 0;
  if (ParseUnsignedDouble(p, end, parsed) == p) return false;
  value = negative ? -parsed : parsed;
  return true;
}

int64_t ParseLeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // Negative numbers are built downwards because the minimum has no positive counterpart in 64
    // bits. The limit is tested before multiplying, so the arithmetic cannot overflow.
    if (negative) {
      if (value < (std::numeric_limits<int64_t>::min() + digit) / 10) return std::numeric_limits<int64_t>::min();
      value = value * 10 - digit;
    } else {
      if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) return std::numeric_limits<int64_t>::max();
      value = value * 10 + digit;
    }
  }
  return value;
}

bool FormatNumberText(bool group, int floatType, double value, int floatCount, std::u16string& out) {
  int decimals = 12;
  if (floatType == 0 || floatType == 1) {
    // The limit also keeps the text inside the buffer: sign, 309 digits, point and 30 decimals
    // make 341 characters.
    if (floatCount < 0 || floatCount > 30) return false;
    decimals = floatCount;
  } else if (floatType != 2) {
    return false;
  }
  // The largest double has 309 integer digits.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return false;
  std::string text(buffer, result.ptr);

  const size_t point = text.find('.');
  // Without a point the zeros belong to the integer, and "100" must keep them. "2.500" becomes
  // "2.5", "3.00" becomes "3".
  if (floatType == 1 && point != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (group) {
    const size_t digitsBegin = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t digitsEnd = std::min(text.find('.'), text.size());
    // Working from the right keeps the positions still to be visited valid: "1234567.5" becomes
    // "1234,567.5", then "1,234,567.5".
    for (size_t at = digitsEnd; at > digitsBegin + 3; at -= 3) text.insert(at - 3, 1, ',');
  }
  out.assign(text.begin(), text.end());
  return true;
}

}  // namespace orvane
