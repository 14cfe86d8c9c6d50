// Check characters and segment positions of the worked examples of each 1D symbology.

#include <gtest/gtest.h>

#include "barcode/oned/codabar_encoder.h"
#include "barcode/oned/code11_encoder.h"
#include "barcode/oned/code128_encoder.h"
#include "barcode/oned/code39_encoder.h"
#include "barcode/oned/code93_encoder.h"
#include "barcode/oned/ean_upc_encoder.h"
#include "barcode/oned/msi_plessey_encoder.h"
#include "barcode/oned/postnet_encoder.h"
#include "barcode/oned/two_of_five_encoder.h"
#include "tests/barcode/oned_test_util.h"

namespace {

using namespace BarcodeLib;
using oned_test::EncodeWith;

struct Example {
  const char* name;
  oned_test::EncodeFn encode;
  std::u16string input;
  bool addCheck;
  std::u16string text;  // the text after encoding
  // The size of segments, which need not be the length of text: the Code 128 display example has
  // 12 characters but 11 positions, one for its leading symbol and two for each of five digit
  // pairs.
  size_t positions;
  size_t patternLength;  // 0: not checked
};

// Must stay above kExamples, whose initialisers copy it: objects at namespace scope in one source
// file are constructed in the order of their definitions.
const std::u16string kThirtyDigits = u"123456789012345678901234567890";

// The pattern lengths are left as sums that follow the symbol. Code 39 is 9 elements of start,
// then 10 for each character and for the stop, a gap included. In CODE39 the check is 12 + 24 + 13
// + 14 + 3 + 9 = 75, and 75 mod 43 = 32, the letter W.
const Example kExamples[] = {
    {"Codabar no check", EncodeWith<CodabarEncoder>, u"1234", true, u"1234", 4, 7 + 4 * 8 + 8},
    {"Code 11 C only", EncodeWith<Code11Encoder>, u"123-45", true, u"123-455", 7, 0},
    {"Code 11 C and K", EncodeWith<Code11Encoder>, u"123456789", true, u"12345678903", 11, 0},
    {"Code 11 plain", EncodeWith<Code11Encoder>, u"12", false, u"12", 2, 7 + 1 + 7 + 1 + 7 + 1 + 7},
    {"Code 39 check", EncodeWith<Code39Encoder>, u"CODE39", true, u"CODE39W", 7, 9 + 7 * 10 + 10},
    {"Code 39 plain", EncodeWith<Code39Encoder>, u"AB", false, u"AB", 2, 9 + 2 * 10 + 10},
    {"Code 39 Ext a", EncodeWith<Code39ExtEncoder>, u"a", false, u"a", 2, 9 + 2 * 10 + 10},
    {"Code 39 Ext a check", EncodeWith<Code39ExtEncoder>, u"a", true, u"a8", 3, 9 + 3 * 10 + 10},
    {"Code 93", EncodeWith<Code93Encoder>, u"TEST93", true, u"TEST93+6", 8, 9 + 8 * 9 + 10},
    {"Code 93 Ext keeps text", EncodeWith<Code93ExtEncoder>, u"a", true, u"a", 4, 9 + 4 * 9 + 10},
    {"Standard 2 of 5", EncodeWith<Standard2of5Encoder>, u"1234", true, u"12348", 5, 6 + 5 * 10 + 5},
    {"Interleaved even", EncodeWith<Interleaved2of5Encoder>, u"1234", true, u"012348", 6,
     4 + 3 * 10 + 3},
    {"Interleaved odd", EncodeWith<Interleaved2of5Encoder>, u"12345", true, u"123457", 6, 0},
    {"Interleaved odd, no check", EncodeWith<Interleaved2of5Encoder>, u"12345", false, u"012345", 6,
     0},
    {"Interleaved even, no check", EncodeWith<Interleaved2of5Encoder>, u"1234", false, u"1234", 4, 0},
    {"MSI 1234", EncodeWith<MSIPlesseyEncoder>, u"1234", true, u"12344", 5, 3 + 5 * 12 + 4},
    {"MSI 80523", EncodeWith<MSIPlesseyEncoder>, u"80523", true, u"805234", 6, 0},
    // Odd places 2,4,6,8,0 repeated three times: 246802468024680 doubled is 493604936049360,
    // digit sum 66; even places 1,3,5,7,9 three times sum 75; 141 gives 9.
    {"MSI thirty digits", EncodeWith<MSIPlesseyEncoder>, kThirtyDigits, true, kThirtyDigits + u"9", 31,
     0},
    {"Postnet 12345", EncodeWith<PostNetEncoder>, u"12345", true, u"123455", 6, 1 + 6 * 5 + 1},
    {"Postnet 55", EncodeWith<PostNetEncoder>, u"55", true, u"550", 3, 1 + 3 * 5 + 1},
    {"EAN-13", EncodeWith<EAN13Encoder>, u"400638133393", false, u"4006381333931", 12, 95},
    {"EAN-8", EncodeWith<EAN8Encoder>, u"9638507", false, u"96385074", 8, 67},
    {"EAN-8 with its check digit", EncodeWith<EAN8Encoder>, u"96385074", false, u"96385074", 8, 67},
    {"UPC-A", EncodeWith<UPCAEncoder>, u"03600029145", false, u"036000291452", 12, 95},
    {"UPC-E", EncodeWith<UPCEEncoder>, u"0425261", false, u"04252614", 6, 51},
    {"Code 128 pairs", EncodeWith<Code128Encoder>, u"12AB", true, u"12AB", 4, 0},
    {"Code 128 display", EncodeWith<Code128Encoder>, u"\uFF1A\uFF0801\uFF0912345678", false,
     u"(01)12345678", 1 + 2 * 5, 0},
    {"Code 128 C odd", EncodeWith<Code128CEncoder>, u"12345", false, u"12345", 6, 0},
    {"Code 128 A", EncodeWith<Code128AEncoder>, u"AB", false, u"AB", 2, 11 * 4 + 13},
};

TEST(OneDWorkedExamples, TextPositionsAndLength) {
  for (const Example& e : kExamples) {
    SCOPED_TRACE(e.name);
    const oned_test::Encoded r = oned_test::Run(e.encode, e.input, e.addCheck);
    // ASSERT leaves the whole test, so the examples after a refused one do not run; the EXPECTs
    // below let the loop go on.
    ASSERT_FALSE(r.refused) << oned_test::ToUtf8(r.message);
    EXPECT_EQ(oned_test::ToUtf8(r.text), oned_test::ToUtf8(e.text));
    EXPECT_EQ(r.segments.size(), e.positions);
    if (e.patternLength != 0) {
      EXPECT_EQ(r.pattern.size(), e.patternLength);
    }
    EXPECT_EQ(r.pattern.find_first_not_of(u"01"), std::u16string::npos);
  }
}

TEST(OneDWorkedExamples, CheckCharactersAlone) {
  // A non-empty start value shows that CheckDigit replaces out and does not append to it.
  std::u16string out = u"old";
  // Weighted 1 to 6 from the right, TEST93 sums to 464, which is 41 mod 47, the character +. With
  // that + included and the other weights moved up by one, 617 gives 6.
  Code93Encoder().CheckDigit(u"TEST93", out);
  EXPECT_EQ(out, u"+6");
  // The shift character counts as 46 and A as 10: 10 + 2 x 46 = 102 gives 8, then 8 + 2 x 10 + 3 x
  // 46 = 166 gives 25, the letter P.
  Code93Encoder().CheckDigit(u"\u00A3A", out);
  EXPECT_EQ(out, u"8P");
  // Computed over the expanded 04210000526: 3 x 13 for the odd places plus 7 for the even ones is
  // 46, and 4 more reach 50.
  UPCEEncoder().CheckDigit(u"0425261", out);
  EXPECT_EQ(out, u"4");
  CodabarEncoder().CheckDigit(u"123", out);
  EXPECT_EQ(out, u"");
  Code128Encoder().CheckDigit(u"123", out);
  EXPECT_EQ(out, u"");
  // The last of the six digits decides where the zeros go. Here 1 moves up behind 42 and 0000
  // follows; below, 3 and 4 put five zeros after 123 and 1234, and 7 stays last behind 12345 and
  // four zeros.
  UPCEEncoder::ExpandToUpcA(u"0425261", out);
  EXPECT_EQ(out, u"04210000526");
  UPCEEncoder::ExpandToUpcA(u"0123453", out);
  EXPECT_EQ(out, u"01230000045");
  UPCEEncoder::ExpandToUpcA(u"0123454", out);
  EXPECT_EQ(out, u"01234000005");
  UPCEEncoder::ExpandToUpcA(u"0123457", out);
  EXPECT_EQ(out, u"01234500007");
  UPCEEncoder::ExpandToUpcA(u"01234574", out);
  EXPECT_EQ(out, u"012345000074");
}

TEST(OneDWorkedExamples, SegmentsMarkCharacterStarts) {
  // Codabar of an empty text is start, gap and stop with no position.
  oned_test::Encoded r = oned_test::Run(EncodeWith<CodabarEncoder>, u"", false);
  ASSERT_FALSE(r.refused);
  EXPECT_EQ(r.pattern, u"0011010" u"0" u"0101001");
  EXPECT_TRUE(r.segments.empty());

  r = oned_test::Run(EncodeWith<Code39Encoder>, u"AB", false);
  EXPECT_EQ(r.segments, (std::vector<int>{10, 20}));
  r = oned_test::Run(EncodeWith<Interleaved2of5Encoder>, u"1234", true);
  // The text becomes 012348. A pair shares 10 interleaved elements, so its second digit is marked
  // 5 after the first, although its spaces lie among the first digit's bars.
  EXPECT_EQ(r.segments, (std::vector<int>{4, 9, 14, 19, 24, 29}));
  r = oned_test::Run(EncodeWith<EAN8Encoder>, u"9638507", false);
  // After the guard of 3, digits are 7 apart; the centre guard of 5 makes the longer step from 24
  // to 36.
  EXPECT_EQ(r.segments, (std::vector<int>{3, 10, 17, 24, 36, 43, 50, 57}));
  // START C, pair 12 (two positions), CODE B, A, B.
  r = oned_test::Run(EncodeWith<Code128Encoder>, u"12AB", false);
  EXPECT_EQ(r.segments, (std::vector<int>{11, 16, 33, 44}));
  // Every symbol of the digit-pair encoder has two positions, across the CODE B too.
  r = oned_test::Run(EncodeWith<Code128CEncoder>, u"12345", false);
  EXPECT_EQ(r.segments, (std::vector<int>{11, 16, 22, 27, 44, 49}));
}

}  // namespace
