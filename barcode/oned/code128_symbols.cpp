/*
 * Appends Code 128 symbols to a module string while keeping the check sum up to date. The
 * constructor seeds the sum with the start value, Switch and Data pass their values through
 * Append, and Finish writes the sum as the check symbol. The writer works on the caller's string,
 * whose length is the current position. At least one Append has to come before Finish, because the
 * start value is reduced modulo 103 only there.
 */
#include "barcode/oned/code128_symbols.h"

#include <array>
#include <iterator>
#include <string_view>

#include "barcode/oned/pattern_util.h"

namespace BarcodeLib {
namespace {

constexpr int kModulus = 103;
constexpr std::string_view kStopModules = "11000111010";

// Bars and spaces of the symbol values 0 to 105, one character per module.
constexpr std::string_view kPatterns[106] = {
    "11011001100", "11001101100", "11001100110", "10010011000", "10010001100", "10001001100",
    "10011001000", "10011000100", "10001100100", "11001001000", "11001000100", "11000100100",
    "10110011100", "10011011100", "10011001110", "10111001100", "10011101100", "10011100110",
    "11001110010", "11001011100", "11001001110", "11011100100", "11001110100", "11101101110",
    "11101001100", "11100101100", "11100100110", "11101100100", "11100110100", "11100110010",
    "11011011000", "11011000110", "11000110110", "10100011000", "10001011000", "10001000110",
    "10110001000", "10001101000", "10001100010", "11010001000", "11000101000", "11000100010",
    "10110111000", "10110001110", "10001101110", "10111011000", "10111000110", "10001110110",
    "11101110110", "11010001110", "11000101110", "11011101000", "11011100010", "11011101110",
    "11101011000", "11101000110", "11100010110", "11101101000", "11101100010", "11100011010",
    "11101111010", "11001000010", "11110001010", "10100110000", "10100001100", "10010110000",
    "10010000110", "10000101100", "10000100110", "10110010000", "10110000100", "10011010000",
    "10011000010", "10000110100", "10000110010", "11000010010", "11001010000", "11110111010",
    "11000010100", "10001111010", "10100111100", "10010111100", "10010011110", "10111100100",
    "10011110100", "10011110010", "11110100100", "11110010100", "11110010010", "11011011110",
    "11011110110", "11110110110", "10101111000", "10100011110", "10001011110", "10111101000",
    "10111100010", "11110101000", "11110100010", "10111011110", "10111101110", "11101011110",
    "11110101110", "11010000100", "11010010000", "11010011100",};

constexpr size_t kSymbolModules = 11;

// A missing entry would be an empty view and a mistyped one could be short; both stop the build
// here, because the widening below reads 11 modules of each.
static_assert([] {
  for (const std::string_view p : kPatterns)
    if (p.size() != kSymbolModules) return false;
  return true;
}());

// kPatterns widened once, so that a symbol is appended as one copy.
using WidePattern = std::array<char16_t, kSymbolModules>;
constexpr std::array<WidePattern, std::size(kPatterns)> kWidePatterns = [] {
  std::array<WidePattern, std::size(kPatterns)> wide{};
  for (size_t v = 0; v < std::size(kPatterns); ++v)
    for (size_t m = 0; m < kSymbolModules; ++m) wide[v][m] = static_cast<char16_t>(kPatterns[v][m]);
  return wide;
}();

// value indexes the table unchecked, so it has to be 0 to 105.
void AppendSymbol(std::u16string& out, int value) {
  out.append(kWidePatterns[static_cast<size_t>(value)].data(), kSymbolModules);
}

}  // namespace

Code128Writer::Code128Writer(std::u16string& out, int startValue) : out_(out), sum_(startValue) {
  out_.clear();
  AppendSymbol(out_, startValue);
}

void Code128Writer::Append(int value) {
  // Start C (105) followed by the pairs 12 and 34 gives (105 + 12 x 1) % 103 = 14, then (14 + 34 x
  // 2) % 103 = 82, the value of the check symbol.
  sum_ = (sum_ + value * weight_) % kModulus;
  // Runs from 1 to 103 and begins again at 1. As 104 and 1 are equal modulo 103, the check sum
  // stays the same and the product stays small.
  weight_ = weight_ % kModulus + 1;
  AppendSymbol(out_, value);
}

void Code128Writer::Switch(int codeValue) { Append(codeValue); }

void Code128Writer::Data(int value, std::vector<int>& segments, bool pairPositions) {
  // Read before Append lengthens the string: a digit pair right after the 11 start modules records
  // 11 and 16.
  const int position = static_cast<int>(out_.size());
  segments.push_back(position);
  if (pairPositions) segments.push_back(position + 5);
  Append(value);
}

void Code128Writer::Finish(std::string_view termination) {
  AppendSymbol(out_, sum_);
  AppendPattern(out_, kStopModules);
  AppendPattern(out_, termination);
}

}  // namespace BarcodeLib
