#pragma once
// Numbers of format rules as text and back, independent of the locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// The leading number of text as the C library's string-to-double conversion reads it in the
// "C" locale (white space, sign, decimal or hexadecimal digits, exponent, inf, nan); trailing
// characters are ignored. False when no character could be read.
bool ParseLeadingDouble(std::string_view text, double& value);

// The leading decimal integer (white space, sign, digits), saturated to 64 bits; 0 when there
// is none.
int64_t ParseLeadingInteger(std::string_view text);

// Fixed-point text of value: floatType 0 with floatCount decimals, 1 the same with trailing
// zeros (and a bare point) removed, 2 twelve decimals; group puts "," between groups of three
// digits before the point. False for another floatType or a floatCount outside 0 to 30.
bool FormatNumberText(bool group, int floatType, double value, int floatCount, std::u16string& out);

}  // namespace orvane
