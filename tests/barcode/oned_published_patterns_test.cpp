// Symbologies without a reader in the decoder library, checked against the published character
// tables as narrow/wide elements or bar heights.

#include <gtest/gtest.h>

#include "barcode/oned/code11_encoder.h"
#include "barcode/oned/msi_plessey_encoder.h"
#include "barcode/oned/postnet_encoder.h"
#include "barcode/oned/two_of_five_encoder.h"
#include "tests/barcode/oned_test_util.h"

namespace {

using namespace BarcodeLib;
using oned_test::EncodeWith;

TEST(OneDPublishedPatterns, Code11Elements) {
  // Bar, space, bar, space, bar; '1' wide. Start and stop, then every character, each followed by a
  // narrow gap.
  const char* table[] = {"00001", "10001", "01001", "11000", "00101", "10100",
                         "01100", "00011", "10010", "10000", "00100"};
  std::u16string expected = u"00110" u"0";
  for (const char* element : table) {
    expected.append(element, element + 5);
    expected += u"0";
  }
  expected += u"00110";
  const oned_test::Encoded r = oned_test::Run(EncodeWith<Code11Encoder>, u"0123456789-", false);
  ASSERT_FALSE(r.refused);
  EXPECT_EQ(oned_test::NarrowWide(oned_test::RunLengths(r.pattern)), expected);
}

TEST(OneDPublishedPatterns, MsiPlesseyBits) {
  // Each bit of the digit's BCD code is a bar and a space: 1 wide-narrow, 0 narrow-wide. Start is a
  // wide bar, stop a narrow bar, a wide space and a narrow bar. 1234 carries the check digit 4.
  const char* bcd[] = {"0001", "0010", "0011", "0100", "0100"};
  std::u16string expected = u"10";
  for (const char* code : bcd) {
    for (int i = 0; i < 4; ++i) expected += code[i] == '1' ? u"10" : u"01";
  }
  expected += u"010";
  const oned_test::Encoded r = oned_test::Run(EncodeWith<MSIPlesseyEncoder>, u"1234", true);
  ASSERT_FALSE(r.refused);
  EXPECT_EQ(r.text, u"12344");
  EXPECT_EQ(oned_test::NarrowWide(oned_test::RunLengths(r.pattern)), expected);
}

TEST(OneDPublishedPatterns, PostnetBarHeights) {
  // Tall bars '1': frame, 1 2 3 4 5, check digit 5, frame.
  const oned_test::Encoded r = oned_test::Run(EncodeWith<PostNetEncoder>, u"12345", true);
  ASSERT_FALSE(r.refused);
  EXPECT_EQ(r.pattern, u"1" u"00011" u"00101" u"00110" u"01001" u"01010" u"01010" u"1");
  const oned_test::Encoded all = oned_test::Run(EncodeWith<PostNetEncoder>, u"67890", false);
  EXPECT_EQ(all.pattern, u"1" u"01100" u"10001" u"10010" u"10100" u"11000" u"1");
}

TEST(OneDPublishedPatterns, Standard2of5Bars) {
  // Bars only carry the data: start wide wide narrow, five bars per digit with two wide, stop wide
  // narrow wide; every space is narrow. With its check digit (weights 3 and 1 from the rightmost digit)
  // 1234 becomes 12348, and 42 becomes 420.
  const oned_test::Encoded r = oned_test::Run(EncodeWith<Standard2of5Encoder>, u"1234567890", false);
  ASSERT_FALSE(r.refused);
  std::u16string bars;
  std::u16string spaces;
  for (size_t i = 0; i < r.pattern.size(); ++i) (i % 2 == 0 ? bars : spaces).push_back(r.pattern[i]);
  EXPECT_EQ(bars, u"110" u"10001" u"01001" u"11000" u"00101" u"10100" u"01100" u"00011" u"10010"
                  u"01010" u"00110" u"101");
  EXPECT_EQ(spaces.find(u'1'), std::u16string::npos);
  EXPECT_EQ(oned_test::Run(EncodeWith<Standard2of5Encoder>, u"1234", true).text, u"12348");
  EXPECT_EQ(oned_test::Run(EncodeWith<Standard2of5Encoder>, u"42", true).text, u"420");
}

}  // namespace
