// Symbology names, text checks and the routing of a name to its builder.

#include <gtest/gtest.h>

#include "barcode/dispatch/barcode_dispatch.h"
#include "tests/barcode/oned_test_util.h"
#include "tests/barcode/path_test_util.h"

namespace {

using BarcodeLib::BarcodePathEx;
using BarcodeLib::IsValidBarcodeText;

struct TextCase {
  const char16_t* symbology;
  const char16_t* text;
  bool valid;
};

TEST(IsValidBarcodeText, FollowsTheRuleOfEachSymbology) {
  const TextCase cases[] = {
      {u"Codabar", u"0123456789$+-./:", true},
      {u"Codabar", u"A123B", false},
      {u"Code 11", u"12-34", true},
      {u"Code 11", u"12 34", false},
      {u"Code 39", u"AZ09 $%+-./", true},
      {u"Code 39", u"abc", false},
      {u"Code 39", u"A*B", false},
      {u"Code 39 Extended", u"abc*", true},
      {u"Code 39 Extended", u"\u00e9", false},
      {u"Code 93", u"AZ 09$%&'()+-./", true},
      {u"Code 93", u"A*B", false},
      {u"Code 93", u"A,B", false},
      {u"Code 93", u"ab", false},
      {u"Code 93 Extended", u"ab\x7f", true},
      {u"Code 128", u"any\x7f text", true},
      {u"Code 128", u"\uff08" u"01\uff09" u"123\uff1a", true},
      {u"Code 128", u"\u00e9", false},
      {u"Code 128 A", u"ABC_\x01", true},
      {u"Code 128 A", u"ABCa", false},
      {u"Code 128 B", u"abc~\x7f", true},
      {u"Code 128 B", u"\x1f", false},
      {u"Code 128 C", u"12345", true},
      {u"Code 128 C", u"12A4", false},
      {u"EAN 8", u"1234567", true},
      {u"EAN 8", u"12345670", true},
      {u"EAN 8", u"123456", false},
      {u"EAN 8", u"12345671", false},  // full length with a wrong check digit
      {u"EAN 13", u"4006381333931", true},
      {u"EAN 13", u"4006381333932", false},
      {u"UPC A", u"036000291452", true},
      {u"UPC A", u"036000291453", false},
      {u"UPC E", u"01234565", true},
      {u"UPC E", u"01234566", false},
      {u"EAN 13", u"590123412345", true},
      {u"EAN 13", u"5901234123457", true},
      {u"EAN 13", u"59012341234", false},
      {u"EAN 13", u"59012341234570", false},
      {u"EAN 13", u"59012341234A", false},
      {u"Interleaved 2 of 5", u"123", true},
      {u"Standard 2 of 5", u"12a", false},
      {u"Plessey", u"1234", true},
      {u"UPC A", u"03600029145", true},
      {u"UPC A", u"0360002914", false},
      {u"UPC E", u"0123456", true},
      {u"UPC E", u"012345", false},
      {u"Postnet", u"12345", true},
      {u"Postnet", u"1234-", false},
      {u"QR Code", u"anything at all \u4e2d", true},
      {u"QR Code", u"", false},
      {u"No Such Code", u"x", true},
      {u"", u"123", false},
      {u"code 39", u"abc", false},
      {u"CODE 39 EXTENDED", u"abc", true},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(oned_test::ToUtf8(std::u16string(c.symbology) + u" / " + c.text));
    EXPECT_EQ(IsValidBarcodeText(c.symbology, c.text), c.valid);
  }
}

bool Build(BarcodePathEx& path, const std::u16string& symbology, const std::u16string& value) {
  const BarcodeLib::BarcodeFont font = path_test::TestFont();
  return BarcodeLib::BuildBarcodePath(path, nullptr, symbology, value, u"", 2, 40, false, false, 2.5f, 0, 0, 0, 0,
                                      0, 20, font);
}

TEST(BuildBarcodePath, NamesMatchWithoutRegardToCase) {
  for (const char16_t* name : {u"Code 128", u"code 128", u"CODE 128"}) {
    BarcodePathEx path;
    EXPECT_TRUE(Build(path, name, u"ABC")) << std::u16string(name).size();
    EXPECT_FALSE(path.IsEmpty());
  }
  BarcodePathEx path;
  EXPECT_FALSE(Build(path, u"Code128", u"ABC"));
  EXPECT_TRUE(path.IsEmpty());
}

TEST(BuildBarcodePath, FailuresLeaveThePathAsItWas) {
  BarcodePathEx path;
  ASSERT_TRUE(Build(path, u"Code 39", u"AB"));
  const int width = path.width;
  const int points = path.path.PointCount();
  EXPECT_FALSE(Build(path, u"Code 39", u"a~")) << "refused by the encoder";
  EXPECT_FALSE(Build(path, u"Unknown", u"AB"));
  EXPECT_FALSE(Build(path, u"EAN 13", u"12345")) << "wrong length";
  EXPECT_FALSE(Build(path, u"Code 128", u"")) << "encodes to nothing";
  EXPECT_EQ(path.width, width);
  EXPECT_EQ(path.path.PointCount(), points);
}

TEST(BuildBarcodePath, RefusesGeometryOutOfRange) {
  const BarcodeLib::BarcodeFont font = path_test::TestFont();
  BarcodePathEx path;
  EXPECT_FALSE(BarcodeLib::BuildBarcodePath(path, nullptr, u"Code 128", u"ABC", u"", 0x40000000, 40, false, false,
                                            2.5f, 0, 0, 0, 0, 0, 20, font));
  EXPECT_FALSE(BarcodeLib::BuildBarcodePath(path, nullptr, u"Code 39", u"ABC", u"", 2, 40, false, false,
                                            std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0, 0, 20, font));
  EXPECT_FALSE(BarcodeLib::BuildBarcodePath(path, nullptr, u"UPC A", u"03600029145", u"", 2, 40, false, false,
                                            2.5f, 0x7fffffff, 0, 0, 0, 0, 20, font));
  EXPECT_TRUE(path.path.IsEmpty());
}

TEST(Build2DBarcodePath, UnknownNamesFail) {
  const BarcodeLib::BarcodeFont font = path_test::TestFont();
  BarcodePathEx path;
  EXPECT_FALSE(BarcodeLib::Build2DBarcodePath(path, nullptr, u"Code 128", u"ABC", u"", 2, 2, 0, 0, 0, 0, 20, font,
                                              0, 0, true, -1, 0, 0, 0));
  EXPECT_TRUE(path.path.IsEmpty());
}

}  // namespace
