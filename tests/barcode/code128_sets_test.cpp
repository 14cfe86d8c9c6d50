// Code 128 code-set choice: the symbol values of each worked example, read from the modules with the
// bar and space widths of the standard's symbol table.

#include <gtest/gtest.h>

#include <string_view>

#include "barcode/oned/code128_encoder.h"
#include "tests/barcode/oned_test_util.h"

namespace {

using namespace BarcodeLib;
using oned_test::EncodeWith;

// Bar, space, bar, space, bar, space widths of the symbol values 0 to 105 (one string literal).
constexpr std::string_view kWidths =
    "212222222122222221121223121322131222122213122312132212221213"
    "221312231212112232122132122231113222123122123221223211221132"
    "221231213212223112312131311222321122321221312212322112322211"
    "212123212321232121111323131123131321112313132113132311211313"
    "231113231311112133112331132131113123113321133121313121211331"
    "231131213113213311213131311123311321331121312113312311332111"
    "314111221411431111111224111422121124121421141122141221112214"
    "112412122114122411142112142211241211221114413111241112134111"
    "111242121142121241114212124112124211411212421112421211212141"
    "214121412121111143111341131141114113114311411113411311113141"
    "114131311141411131211412211214211232";

// The symbol values of a pattern, start and check symbol included; the stop and its termination
// bar must close it. Returns an empty list when the pattern is malformed.
std::vector<int> SymbolValues(const std::u16string& pattern) {
  // The pattern is turned into widths of alternating bars and spaces, which are then read six at a
  // time.
  const std::vector<int> runs = oned_test::RunLengths(pattern);
  std::vector<int> values;
  // Each symbol has six runs and the stop seven, so a good pattern has 6n + 7 runs and opens with
  // a bar. The check for fewer than 7 must come first, as the unsigned subtraction would wrap.
  if (pattern.empty() || pattern[0] != u'1' || runs.size() < 7 || (runs.size() - 7) % 6 != 0) return {};
  // The loop ends where only the stop's seven runs remain. With 19 runs it reads at 0 and 6 and
  // stops at 12.
  for (size_t i = 0; i + 7 < runs.size(); i += 6) {
    std::string widths;
    for (size_t k = 0; k < 6; ++k) widths.push_back(static_cast<char>('0' + runs[i + k]));
    // The index in the width table is the symbol value, so the search simply counts up; reaching
    // 106 means that no symbol has these widths.
    int value = 0;
    while (value < 106 && kWidths.substr(value * 6, 6) != widths) ++value;
    if (value == 106) return {};
    values.push_back(value);
  }
  const std::vector<int> stop(runs.end() - 7, runs.end());
  // The stop is compared separately because its seventh run, the closing bar, does not fit the
  // six-run table.
  if (stop != std::vector<int>{2, 3, 3, 1, 1, 1, 2}) return {};
  return values;
}

// Start, data and CODE symbols, then the check symbol.
struct SetCase {
  const char* name;
  oned_test::EncodeFn encode;
  std::u16string input;
  // The check symbol is not listed here; the test works it out with Check and appends it.
  std::vector<int> symbols;
};

// The start symbol counts once and each later symbol is multiplied by its place, counted from 1.
// For the text 7, that is 104 + 23 * 1 = 127, and 127 mod 103 = 24.
int Check(const std::vector<int>& symbols) {
  int sum = symbols[0];
  for (size_t i = 1; i < symbols.size(); ++i) sum += symbols[i] * static_cast<int>(i);
  return sum % 103;
}

// Values 103, 104 and 105 start sets A, B and C; 101, 100 and 99 switch to them. In B a character
// is its code minus 32, so A is 33; in A a control is its code plus 64, so tab is 73; in C a value
// is a digit pair. 102 is FNC1, written as U+FF1A or, for the single-set encoders, U+0080. The
// marks U+FF08 and U+FF09 around an identifier leave no symbol. Code128Encoder keeps set C across
// FNC1, while Code128CEncoder goes to B first.
const SetCase kCases[] = {
    {"pair then set B", EncodeWith<Code128Encoder>, u"12AB", {105, 12, 100, 33, 34}},
    {"four digits switch to C", EncodeWith<Code128Encoder>, u"AB1234CD", {104, 33, 34, 99, 12, 34, 100, 35, 36}},
    {"three digits stay in B", EncodeWith<Code128Encoder>, u"AB123", {104, 33, 34, 17, 18, 19}},
    {"single digit starts B", EncodeWith<Code128Encoder>, u"7", {104, 23}},
    {"tab starts A", EncodeWith<Code128Encoder>, u"\tA", {103, 73, 33}},
    {"lower case leaves A", EncodeWith<Code128Encoder>, u"\ta", {103, 73, 100, 65}},
    {"control leaves B", EncodeWith<Code128Encoder>, u"a\tb", {104, 65, 101, 73, 100, 66}},
    {"control leaves C", EncodeWith<Code128Encoder>, u"12\t", {105, 12, 101, 73}},
    {"FNC1 and AI marks", EncodeWith<Code128Encoder>, u"\uFF1A\uFF0801\uFF0912345678",
     {104, 102, 99, 1, 12, 34, 56, 78}},
    {"FNC1 within set C", EncodeWith<Code128Encoder>, u"12\uFF1A34", {105, 12, 102, 34}},
    {"odd digits end in B", EncodeWith<Code128CEncoder>, u"12345", {105, 12, 34, 100, 21}},
    {"digit pair after a letter", EncodeWith<Code128CEncoder>, u"A12", {104, 33, 99, 12}},
    {"control in digit-pair encoder", EncodeWith<Code128CEncoder>, u"\x01" u"12", {103, 65, 99, 12}},
    {"FNC1 in digit-pair encoder", EncodeWith<Code128CEncoder>, u"12\uFF1A", {105, 12, 100, 102}},
    {"set A only", EncodeWith<Code128AEncoder>, u"A\x01\u0080", {103, 33, 65, 102}},
    {"set B only", EncodeWith<Code128BEncoder>, u"a1\u0080", {104, 65, 17, 102}},
};

TEST(Code128Sets, SymbolSequences) {
  for (const SetCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const oned_test::Encoded r = oned_test::Run(c.encode, c.input, true);
    // Stopping on a refusal puts the encoder's message in the output instead of a confusing
    // mismatch against an empty pattern.
    ASSERT_FALSE(r.refused) << oned_test::ToUtf8(r.message);
    std::vector<int> expected = c.symbols;
    expected.push_back(Check(c.symbols));
    EXPECT_EQ(SymbolValues(r.pattern), expected);
  }
}

// The weighted sum is 104 + 33 + 68 + 297 + 48 + 170 + 600 + 245 + 288 = 1853, and 1853 - 17 * 103
// = 102, the largest check value there can be. The number is written out so that the test does not
// lean on Check.
TEST(Code128Sets, CheckValueOfWorkedExample) {
  const oned_test::Encoded r = oned_test::Run(EncodeWith<Code128Encoder>, u"AB1234CD", true);
  const std::vector<int> values = SymbolValues(r.pattern);
  // A malformed pattern gives an empty list, on which back() would be undefined.
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), 102);
}

// The weights grow past the modulus on long texts.
TEST(Code128Sets, LongTextCheckValue) {
  std::u16string text;
  std::vector<int> symbols = {104};
  // Capital letters stay in set B, so each gives one symbol, 33 to 58 in turn, and the last weight
  // is 300. An encoder that dropped or wrapped large weights would end on another check value.
  for (int i = 0; i < 300; ++i) {
    text.push_back(static_cast<char16_t>(u'A' + i % 26));
    symbols.push_back(33 + i % 26);
  }
  const oned_test::Encoded r = oned_test::Run(EncodeWith<Code128BEncoder>, text, false);
  std::vector<int> expected = symbols;
  expected.push_back(Check(symbols));
  EXPECT_EQ(SymbolValues(r.pattern), expected);
}

}  // namespace
