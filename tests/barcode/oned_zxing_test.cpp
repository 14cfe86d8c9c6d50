// Every symbology that ZXing reads, drawn as plain bars with a quiet zone, decodes to the value.

#ifdef KEST_HAVE_ZXING

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "barcode/oned/codabar_encoder.h"
#include "barcode/oned/code128_encoder.h"
#include "barcode/oned/code39_encoder.h"
#include "barcode/oned/code93_encoder.h"
#include "barcode/oned/ean_upc_encoder.h"
#include "barcode/oned/two_of_five_encoder.h"
#include "tests/barcode/oned_test_util.h"

namespace {

using namespace BarcodeLib;
using oned_test::EncodeWith;
using ZXing::BarcodeFormat;

// How a pattern string is drawn: Modules takes each character as one module, '1' dark; Elements
// takes each as a whole bar or space in turn, '1' wide. A case must name the kind its encoder
// writes, or the bars come out wrong.
enum class Kind { Modules, Elements };

constexpr int kModule = 2;       // pixels per module or narrow element
constexpr int kWide = 3 * kModule;
// 40 pixels, or 20 modules, on each side; a reader needs this light space to tell where the symbol
// begins and ends.
constexpr int kQuiet = 20 * kModule;
constexpr int kRows = 12;

// One row of luminance pixels, 0 dark and 255 light, with a quiet zone on both sides.
std::vector<uint8_t> RenderRow(const std::u16string& pattern, Kind kind) {
  std::vector<uint8_t> row(kQuiet, 255);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (kind == Kind::Modules) {
      // Equal neighbours merge into one bar or space: 1101 gives 4 dark, 2 light and 2 dark
      // pixels.
      row.insert(row.end(), kModule, pattern[i] == u'1' ? 0 : 255);
    } else {
      const int width = pattern[i] == u'1' ? kWide : kModule;
      // Colour comes from the index alone, so the string must hold the light gap between
      // characters as an element; one missing would swap bars and spaces from there on. 01 gives 2
      // dark and 6 light pixels.
      row.insert(row.end(), width, i % 2 == 0 ? 0 : 255);
    }
  }
  row.insert(row.end(), kQuiet, 255);
  return row;
}

struct Decoded {
  bool valid = false;
  BarcodeFormat format = BarcodeFormat::None;
  std::string text;
  std::string symbologyIdentifier;
};

// Reads the pattern back from kRows equal rows. hints is a copy, so fixing the format here leaves
// the caller's table as it was, and a single allowed format keeps another symbology from claiming
// the bars.
Decoded Decode(const std::u16string& pattern, Kind kind, BarcodeFormat format, ZXing::DecodeHints hints) {
  const std::vector<uint8_t> row = RenderRow(pattern, kind);
  const int width = static_cast<int>(row.size());
  std::vector<uint8_t> image;
  for (int y = 0; y < kRows; ++y) image.insert(image.end(), row.begin(), row.end());
  hints.setFormats(format).setTryRotate(false).setTryDownscale(false);
  // ImageView does not own its pixels: image has to live until ReadBarcode returns.
  const ZXing::Result result =
      ZXing::ReadBarcode(ZXing::ImageView(image.data(), width, kRows, ZXing::ImageFormat::Lum), hints);
  return {result.isValid(), result.format(), result.text(), result.symbologyIdentifier()};
}

// Both ends are included. Ranges from 0 are built here because a string made from a plain literal
// would end at its first zero character.
std::u16string AsciiRange(int first, int last) {
  std::u16string text;
  for (int c = first; c <= last; ++c) text.push_back(static_cast<char16_t>(c));
  return text;
}

// One byte per character is valid UTF-8 only up to 127, the highest end the cases use.
std::string AsciiRangeUtf8(int first, int last) {
  std::string text;
  for (int c = first; c <= last; ++c) text.push_back(static_cast<char>(c));
  return text;
}

struct DecodeCase {
  const char* name;
  oned_test::EncodeFn encode;
  Kind kind;
  BarcodeFormat format;
  std::u16string input;
  bool addCheck;
  std::string decoded;  // what the reader returns
  ZXing::DecodeHints hints = {};
};

ZXing::DecodeHints Code39Checked() { return ZXing::DecodeHints().setValidateCode39CheckSum(true); }
// Extended mode turns pairs such as +A back into one character, here a. The check covers the pair
// as drawn: + is 41 and A is 10, and 51 mod 43 is 8.
ZXing::DecodeHints Code39Extended() {
  return ZXing::DecodeHints().setTryCode39ExtendedMode(true).setValidateCode39CheckSum(true);
}
// Unlike the Code 39 check character, the validated digit stays in the text: 1234567 reads back as
// 12345670.
ZXing::DecodeHints ItfChecked() { return ZXing::DecodeHints().setValidateITFCheckSum(true); }

// In order of check value, from 0 for '0' to 42 for '%'. All 43 together sum to 903, which is 21 x
// 43, so the check character of the whole set is '0'.
const std::u16string kCode39Set = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// decoded differs from input where the reader returns something the encoder added, such as the EAN
// and UPC check digits or the zero that makes an Interleaved 2 of 5 text even: 123456 with its
// check 5 would have 7 digits and reads 01234565. Literals are split after an escape such as \x01
// before c or 5, because \x takes every hexadecimal digit that follows.
const DecodeCase kCases[] = {
    {"Codabar", EncodeWith<CodabarEncoder>, Kind::Elements, BarcodeFormat::Codabar, u"0123456789-$:/.+",
     false, "0123456789-$:/.+"},
    // The reader validates and strips the modulo-43 check character.
    {"Code 39 with check", EncodeWith<Code39Encoder>, Kind::Elements, BarcodeFormat::Code39, kCode39Set,
     true, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", Code39Checked()},
    {"Code 39 CODE39", EncodeWith<Code39Encoder>, Kind::Elements, BarcodeFormat::Code39, u"CODE39",
     true, "CODE39", Code39Checked()},
    {"Code 39 plain", EncodeWith<Code39Encoder>, Kind::Elements, BarcodeFormat::Code39, u"KEST-01",
     false, "KEST-01"},
    {"Code 39 Extended", EncodeWith<Code39ExtEncoder>, Kind::Elements, BarcodeFormat::Code39,
     AsciiRange(0, 127), true, AsciiRangeUtf8(0, 127), Code39Extended()},
    {"Code 39 Extended lower case", EncodeWith<Code39ExtEncoder>, Kind::Elements,
     BarcodeFormat::Code39, u"kest label", true, "kest label", Code39Extended()},
    // The reader validates and strips both check characters and reads full ASCII itself.
    {"Code 93", EncodeWith<Code93Encoder>, Kind::Modules, BarcodeFormat::Code93, kCode39Set, true,
     "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"},
    {"Code 93 TEST93", EncodeWith<Code93Encoder>, Kind::Modules, BarcodeFormat::Code93, u"TEST93",
     true, "TEST93"},
    {"Code 93 Extended", EncodeWith<Code93ExtEncoder>, Kind::Modules, BarcodeFormat::Code93,
     AsciiRange(0, 127), true, AsciiRangeUtf8(0, 127)},
    {"Code 93 Extended shift characters", EncodeWith<Code93ExtEncoder>, Kind::Modules,
     BarcodeFormat::Code93, u"\u00A3A\u00B9B", true, "a\x02"},
    {"Code 128 sets", EncodeWith<Code128Encoder>, Kind::Modules, BarcodeFormat::Code128, u"AB1234CD",
     true, "AB1234CD"},
    {"Code 128 pair then B", EncodeWith<Code128Encoder>, Kind::Modules, BarcodeFormat::Code128, u"12AB",
     true, "12AB"},
    {"Code 128 three digits stay in B", EncodeWith<Code128Encoder>, Kind::Modules,
     BarcodeFormat::Code128, u"AB123", true, "AB123"},
    {"Code 128 printable ASCII", EncodeWith<Code128Encoder>, Kind::Modules, BarcodeFormat::Code128,
     AsciiRange(32, 127), true, AsciiRangeUtf8(32, 127)},
    {"Code 128 control characters", EncodeWith<Code128Encoder>, Kind::Modules, BarcodeFormat::Code128,
     u"\tab\x01" u"c\x1F" u"12345678\x02x", true, "\tab\x01" "c\x1F" "12345678\x02x"},
    {"Code 128 digits then control", EncodeWith<Code128Encoder>, Kind::Modules, BarcodeFormat::Code128,
     u"1234\x05", true, "1234\x05"},
    {"Code 128 FNC1 and AI", EncodeWith<Code128Encoder>, Kind::Modules, BarcodeFormat::Code128,
     u"\uFF1A\uFF0801\uFF0912345678", true, "0112345678"},
    {"Code 128 A", EncodeWith<Code128AEncoder>, Kind::Modules, BarcodeFormat::Code128,
     AsciiRange(0, 95), true, AsciiRangeUtf8(0, 95)},
    {"Code 128 B", EncodeWith<Code128BEncoder>, Kind::Modules, BarcodeFormat::Code128,
     AsciiRange(32, 127), true, AsciiRangeUtf8(32, 127)},
    {"Code 128 C", EncodeWith<Code128CEncoder>, Kind::Modules, BarcodeFormat::Code128,
     u"0123456789987654321", true, "0123456789987654321"},
    {"Code 128 C mixed", EncodeWith<Code128CEncoder>, Kind::Modules, BarcodeFormat::Code128,
     u"12A34\x01" u"56b", true, "12A34\x01" "56b"},
    {"EAN-13", EncodeWith<EAN13Encoder>, Kind::Modules, BarcodeFormat::EAN13, u"400638133393", false,
     "4006381333931"},
    {"EAN-13 every parity", EncodeWith<EAN13Encoder>, Kind::Modules, BarcodeFormat::EAN13,
     u"978020137962", false, "9780201379624"},
    {"EAN-8", EncodeWith<EAN8Encoder>, Kind::Modules, BarcodeFormat::EAN8, u"9638507", false,
     "96385074"},
    {"UPC-A", EncodeWith<UPCAEncoder>, Kind::Modules, BarcodeFormat::UPCA, u"03600029145", false,
     "036000291452"},
    {"UPC-E", EncodeWith<UPCEEncoder>, Kind::Modules, BarcodeFormat::UPCE, u"0425261", false,
     "04252614"},
    {"UPC-E number system 1", EncodeWith<UPCEEncoder>, Kind::Modules, BarcodeFormat::UPCE, u"1425261",
     false, "14252611"},
    {"Interleaved 2 of 5 with check", EncodeWith<Interleaved2of5Encoder>, Kind::Elements,
     BarcodeFormat::ITF, u"1234567", true, "12345670", ItfChecked()},
    {"Interleaved 2 of 5 padded for check", EncodeWith<Interleaved2of5Encoder>, Kind::Elements,
     BarcodeFormat::ITF, u"123456", true, "01234565", ItfChecked()},
    {"Interleaved 2 of 5 odd, no check", EncodeWith<Interleaved2of5Encoder>, Kind::Elements,
     BarcodeFormat::ITF, u"1234567", false, "01234567"},
    {"Interleaved 2 of 5 even", EncodeWith<Interleaved2of5Encoder>, Kind::Elements, BarcodeFormat::ITF,
     u"00123456789012", false, "00123456789012"},
};

TEST(OneDDecode, EverySymbologyReadsBack) {
  for (const DecodeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const oned_test::Encoded r = oned_test::Run(c.encode, c.input, c.addCheck);
    ASSERT_FALSE(r.refused) << oned_test::ToUtf8(r.message);
    const Decoded d = Decode(r.pattern, c.kind, c.format, c.hints);
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.format, c.format);
    EXPECT_EQ(d.text, c.decoded);
  }
}

// FNC1 as the first symbol marks GS1 data. The reader reports it in the identifier, ]C1, where
// plain Code 128 has ]C0, and adds nothing to the text.
TEST(OneDDecode, Fnc1FirstMarksGs1) {
  const struct {
    oned_test::EncodeFn encode;
    std::u16string input;
  } cases[] = {{EncodeWith<Code128Encoder>, u"\uFF1A0112345678"},
               {EncodeWith<Code128BEncoder>, u"\u00800112345678"},
               {EncodeWith<Code128AEncoder>, u"\u00800112345678"}};
  for (const auto& c : cases) {
    const oned_test::Encoded r = oned_test::Run(c.encode, c.input, true);
    ASSERT_FALSE(r.refused);
    const Decoded d = Decode(r.pattern, Kind::Modules, BarcodeFormat::Code128, {});
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.symbologyIdentifier, "]C1");
    EXPECT_EQ(d.text, "0112345678");
  }
}

// A wrong check character must not read back: the reader's own validation is the oracle above.
TEST(OneDDecode, CorruptedCheckIsRejected) {
  // The right pair is +6. addCheck is false so that the wrong one written in the text is drawn in
  // place of a computed one.
  oned_test::Encoded r = oned_test::Run(EncodeWith<Code93Encoder>, u"TEST93+7", false);
  EXPECT_FALSE(Decode(r.pattern, Kind::Modules, BarcodeFormat::Code93, {}).valid);
  // X counts as 33, where CODE39 needs 32, the letter W.
  r = oned_test::Run(EncodeWith<Code39Encoder>, u"CODE39X", false);
  EXPECT_FALSE(Decode(r.pattern, Kind::Elements, BarcodeFormat::Code39, Code39Checked()).valid);
  // 1234567 needs 0: 3 x (7 + 5 + 3 + 1) + 6 + 4 + 2 is 60.
  r = oned_test::Run(EncodeWith<Interleaved2of5Encoder>, u"12345671", false);
  EXPECT_FALSE(Decode(r.pattern, Kind::Elements, BarcodeFormat::ITF, ItfChecked()).valid);
  // A full-length EAN-8 text must end in its check digit: no scanner would read the symbol.
  r = oned_test::Run(EncodeWith<EAN8Encoder>, u"96385075", false);
  EXPECT_TRUE(r.refused);
  r = oned_test::Run(EncodeWith<EAN8Encoder>, u"96385074", false);
  // The same seven digits with their right check digit 4 are accepted and read, so the refusal
  // above is due to the last digit alone.
  ASSERT_FALSE(r.refused);
  EXPECT_TRUE(Decode(r.pattern, Kind::Modules, BarcodeFormat::EAN8, {}).valid);
}

}  // namespace

#endif  // KEST_HAVE_ZXING
