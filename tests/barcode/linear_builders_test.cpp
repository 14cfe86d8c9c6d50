// 1D builders: every symbology drawn at printer resolutions reads back, the bars follow the pattern,
// the human-readable text is composed per symbology and the geometry follows the module width.

#include <gtest/gtest.h>

#include <cmath>

#include "barcode/dispatch/barcode_dispatch.h"
#include "barcode/linear/bar_layout.h"
#include "barcode/oned/code11_encoder.h"
#include "barcode/oned/code128_encoder.h"
#include "barcode/oned/code39_encoder.h"
#include "barcode/oned/msi_plessey_encoder.h"
#include "barcode/oned/postnet_encoder.h"
#include "barcode/oned/two_of_five_encoder.h"
#include "barcode/text/barcode_text.h"
#include "tests/barcode/oned_test_util.h"
#include "tests/barcode/path_test_util.h"
#include "tests/support/linear_reader.h"

namespace {

using BarcodeLib::BarcodePathEx;
using BarcodeLib::TargetSize;
using oned_test::EncodeWith;

// Module width, bar height and font size in dots of about 0.25 mm, 10 mm and 3 mm.
struct Resolution {
  int dpi;
  int module;
  int barHeight;
  float fontSize;
};
constexpr Resolution kResolutions[] = {{203, 2, 80, 24}, {300, 3, 118, 35}};

struct Symbol {
  // A case may stop after the value: it then gets no check digit, a wide element of three modules,
  // text position 2, which is below the bars, and alignment 2. The tests also use alignment 0,
  // which aligns the text to the start, and 4, which places it character by character.
  Symbol(std::u16string symbologyName, std::u16string valueText, bool check = false, float ratio = 3.0f,
         uint8_t position = 2, uint8_t alignment = 2, std::u16string display = u"")
      : symbology(std::move(symbologyName)),
        value(std::move(valueText)),
        checkDigit(check),
        wideRatio(ratio),
        textPosition(position),
        textAlignment(alignment),
        displayText(std::move(display)) {}

  std::u16string symbology;
  std::u16string value;
  bool checkDigit;
  float wideRatio;
  uint8_t textPosition;
  uint8_t textAlignment;
  std::u16string displayText;
};

// The literal false after the check digit is the flag that frames Code 39 text with stars, so the
// test of the stars calls the dispatcher itself. The font size comes from the resolution, and an
// expected text must be built with the same one.
bool Build(BarcodePathEx& path, const Symbol& s, const Resolution& r, const TargetSize* target = nullptr,
           int guardExtension = 0) {
  return BarcodeLib::BuildBarcodePath(path, target, s.symbology, s.value, s.displayText, r.module, r.barHeight,
                                      s.checkDigit, false, s.wideRatio, guardExtension, s.textPosition,
                                      s.textAlignment, 0, 0, r.fontSize, path_test::TestFont());
}

struct ReadCase {
  Symbol symbol;
  LinearFormat format;
  // Differs from the value when a check digit is drawn, because the reader hands that digit back
  // as data.
  std::string decoded;
};

TEST(LinearBuilders, EverySymbologyTheReaderKnowsReadsBackAtPrinterResolutions) {
  // Two rows have a check digit to work out. CODE39 sums to 12+24+13+14+3+9 = 75, and 75 mod 43 =
  // 32, which is W. 1234567 weighted 3 and 1 from the right gives 60, so its digit is 0, and this
  // also makes the digit count even, as interleaved pairs need.
  const ReadCase cases[] = {
      {{u"Codabar", u"40156-$:/.+"}, LinearFormat::Codabar, "40156-$:/.+"},
      {{u"Code 39", u"KEST-39 $/"}, LinearFormat::Code39, "KEST-39 $/"},
      {{u"Code 39", u"CODE39", true, 2.5f}, LinearFormat::Code39, "CODE39W"},
      {{u"Code 39 Extended", u"Kest label!"}, LinearFormat::Code39Extended, "Kest label!"},
      {{u"Code 93", u"TEST93"}, LinearFormat::Code93, "TEST93"},
      {{u"Code 93 Extended", u"Test 93!"}, LinearFormat::Code93, "Test 93!"},
      {{u"Code 128", u"Kest 0123456789"}, LinearFormat::Code128, "Kest 0123456789"},
      {{u"Code 128 A", u"KEST\t128"}, LinearFormat::Code128, "KEST\t128"},
      {{u"Code 128 B", u"kest 128"}, LinearFormat::Code128, "kest 128"},
      {{u"Code 128 C", u"0123456789"}, LinearFormat::Code128, "0123456789"},
      {{u"Interleaved 2 of 5", u"1234567", true, 2.5f}, LinearFormat::Itf, "12345670"},
      {{u"Interleaved 2 of 5", u"00123456789012", false, 2.0f}, LinearFormat::Itf, "00123456789012"},
  };
  for (const Resolution& r : kResolutions) {
    for (const ReadCase& c : cases) {
      SCOPED_TRACE(oned_test::ToUtf8(c.symbol.symbology) + " at " + std::to_string(r.dpi) + " dpi");
      BarcodePathEx path;
      // A failed ASSERT leaves the whole test, not just this case, so the cases after it are not
      // tried. The scoped trace tells which one stopped the run.
      ASSERT_TRUE(Build(path, c.symbol, r));
      EXPECT_FALSE(path.text.IsEmpty()) << "text below the bars";
      // The quiet zone grows with the module, ten modules a side: 20 dots at 203 dpi and 30 at 300
      // dpi.
      const LinearReading reading = ReadLinear(path_test::RenderPath(path, 10 * r.module), c.format);
      ASSERT_TRUE(reading.valid);
      EXPECT_EQ(reading.text, c.decoded);
    }
  }
}

TEST(LinearBuilders, FittedSymbolsStillReadBack) {
  // 613 is odd and so no multiple of the 2-dot module: the bars have to be scaled by a fraction
  // and must still be readable.
  const TargetSize target{613, 90};
  BarcodePathEx path;
  ASSERT_TRUE(Build(path, {u"Code 128", u"FIT-0042"}, kResolutions[0], &target));
  EXPECT_EQ(path.width, 613);
  EXPECT_EQ(path.height, 90);
  // The last bar may end up to one percent, about 6 dots, away from the target edge, while the
  // width and height must match exactly.
  EXPECT_NEAR(path.bars.GetBounds().Right(), 613, 613.0 / 100);
  EXPECT_TRUE(ReadLinear(path_test::RenderPath(path, 20), LinearFormat::Code128).valid);
}

// The symbologies the reader does not know: the drawn bars give the pattern back.
struct PatternCase {
  Symbol symbol;
  // The expected bars come from running the encoder on its own, so this test proves how a pattern
  // is drawn, not that the pattern is right for the value.
  oned_test::EncodeFn encode;
  bool elements;  // wide/narrow elements rather than modules
};

TEST(LinearBuilders, BarsOfTheOtherSymbologiesFollowTheirPattern) {
  const PatternCase cases[] = {
      {{u"Code 11", u"123-45", true}, EncodeWith<BarcodeLib::Code11Encoder>, false},
      {{u"Standard 2 of 5", u"12345", true, 3.0f}, EncodeWith<BarcodeLib::Standard2of5Encoder>, true},
      {{u"Plessey", u"1234567", true}, EncodeWith<BarcodeLib::MSIPlesseyEncoder>, false},
  };
  for (const Resolution& r : kResolutions) {
    for (const PatternCase& c : cases) {
      SCOPED_TRACE(oned_test::ToUtf8(c.symbol.symbology) + " at " + std::to_string(r.dpi) + " dpi");
      // The check digit flag has to be the one given to Build below, or the two patterns would
      // differ in length.
      const oned_test::Encoded e = oned_test::Run(c.encode, c.symbol.value, c.symbol.checkDigit);
      ASSERT_FALSE(e.refused);
      std::vector<int> expected;
      // In an element pattern the characters alternate between bar and space, and '1' means wide.
      // With a module of 2 and a ratio of 3, the start "101000" becomes 6, 2, 6, 2, 2, 2 dots.
      if (c.elements) {
        for (char16_t element : e.pattern)
          expected.push_back(element == u'1' ? static_cast<int>(std::lround(r.module * c.symbol.wideRatio))
                                             : r.module);
        // Bars sit at the even indexes, so an even count means that the last element is a space.
        if (expected.size() % 2 == 0) expected.pop_back();  // a trailing space is not seen
      } else {
        // In a module pattern '1' is dark and '0' is light, and equal neighbours merge into one
        // run: "11" is a single bar of 4 dots at 203 dpi and of 6 at 300 dpi.
        for (int run : oned_test::RunLengths(e.pattern)) expected.push_back(run * r.module);
        // A light run at either end cannot be told from the quiet zone around it, so it is left
        // out of the expected runs.
        if (e.pattern.front() == u'0') expected.erase(expected.begin());
        if (e.pattern.back() == u'0') expected.pop_back();
      }
      BarcodePathEx path;
      ASSERT_TRUE(Build(path, c.symbol, r));
      const kest::gfx::Bitmap bitmap = path_test::RenderPath(path, 4);
      // Samples one row halfway down the bars, below the 4-dot quiet zone: row 44 at 203 dpi and
      // row 63 at 300 dpi.
      EXPECT_EQ(path_test::RowRuns(bitmap, 4 + r.barHeight / 2), expected);
    }
  }
}

TEST(LinearBuilders, PostnetBarsAreTallOrShortOnOneBottomLine) {
  // The encoder is asked for the check digit here while the symbol below is built with the flag
  // off. Both must give the same bars, since a Postnet symbol carries its check digit either way.
  const oned_test::Encoded e = oned_test::Run(EncodeWith<BarcodeLib::PostNetEncoder>, u"12345", true);
  ASSERT_FALSE(e.refused);
  const int n = static_cast<int>(e.pattern.size());
  BarcodePathEx path;
  // Text position 0 leaves the text out, and the height of 999 is there to show that it has no
  // effect.
  ASSERT_TRUE(Build(path, {u"Postnet", u"12345", false, 3.0f, 0}, {203, 3, 999, 20}));
  // Bars and spaces are one module each, with no space after the last bar. Five digits, the check
  // digit and two frame bars make n = 32, so the width is 3 * 63 = 189 dots.
  EXPECT_EQ(path.width, 3 * (2 * n - 1));
  EXPECT_EQ(path.height, 27) << "the bar height argument is not used";
  const kest::gfx::Bitmap bitmap = path_test::RenderPath(path, 0);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const bool tall = e.pattern[static_cast<size_t>(i)] == u'1';
    // Bar i covers the dots 6i to 6i + 2, and this is its middle one: bar 2 covers 12 to 14 and is
    // sampled at 13.
    const int x = 6 * i + 1;
    // Row 14 is the last one above the short bars, so it is dark only under a tall bar. Rows 15
    // and 26 are the first and last rows that both heights share.
    EXPECT_EQ(kest::gfx::Luminance(bitmap.GetPixel(x, 14)) < 128, tall);
    EXPECT_LT(kest::gfx::Luminance(bitmap.GetPixel(x, 15)), 128) << "short bars start at 15";
    EXPECT_LT(kest::gfx::Luminance(bitmap.GetPixel(x, 26)), 128);
    // After the last bar, x + 3 would be 190, beyond the 189-dot bitmap drawn without a quiet
    // zone.
    if (i + 1 < n) {
      EXPECT_GT(kest::gfx::Luminance(bitmap.GetPixel(x + 3, 20)), 128) << "a one-module space";
    }
  }
}

TEST(LinearBuilders, WideElementsRoundHalvesAwayFromZero) {
  // With a module of 2 the products are 5, 4.4, 4.5 and 6. The third tells the rounding modes
  // apart: rounding halves to even would give 4 instead of 5.
  const struct {
    float ratio;
    int wide;
  } cases[] = {{2.5f, 5}, {2.2f, 4}, {2.25f, 5}, {3.0f, 6}};
  for (const auto& c : cases) {
    BarcodePathEx path;
    // The pattern "10" is one wide bar and one narrow space, so a ratio of 2.5 gives 5 + 2 = 7
    // dots in all.
    ASSERT_TRUE(BarcodeLib::AddWideNarrowBars({}, path, nullptr, u"", u"10", 2, 10, c.ratio, 0, 0, 0, 0, 10,
                                              path_test::TestFont()));
    EXPECT_EQ(path.width, c.wide + 2) << c.ratio;
    // The trailing space counts in the path's width but not in the bounds of the bars.
    EXPECT_FLOAT_EQ(path.bars.GetBounds().width, static_cast<float>(c.wide));
  }
}

// The text a symbol shows, compared with that text placed alone on a path of the same size.
kest::gfx::Path ExpectedText(const BarcodePathEx& built, const std::u16string& text, float fontSize) {
  // Only the width and height are taken from the built symbol. The text is placed at position 2
  // with alignment 0, so the symbol compared with it must use the same two.
  BarcodePathEx alone;
  alone.width = built.width;
  alone.height = built.height;
  BarcodeLib::AddBarcodeText({}, 0, alone, text, 2, 0, 0, 0, fontSize, path_test::TestFont(), true);
  // Without std::move the member would be copied, as only a whole local object is moved implicitly
  // on return.
  return std::move(alone.text);
}

struct ShownCase {
  Symbol symbol;
  std::u16string shown;
};

TEST(LinearBuilders, TextIsComposedPerSymbology) {
  const std::u16string ai = u"\uFF1A\uFF0801\uFF0912345678";
  // The added digit comes from the value, not from the display text: AB gives 10 + 11 = 21, which
  // is L, even when XY is shown. Codabar and Code 93 show no digit with the flag on. Postnet adds
  // it to its own value without the flag, but to a display text only with it.
  const ShownCase cases[] = {
      {{u"Code 39", u"AB", true, 3, 2, 0, u"XY"}, u"XYL"},
      {{u"Code 39", u"AB", false, 3, 2, 0, u"XY"}, u"XY"},
      {{u"Code 39", u"AB", true, 3, 2, 0}, u"ABL"},
      {{u"Code 39 Extended", u"ab", true, 3, 2, 0}, u"abH"},
      {{u"Codabar", u"1234", true, 3, 2, 0}, u"1234"},
      {{u"Code 93", u"TEST93", true, 3, 2, 0}, u"TEST93"},
      {{u"Code 93", u"TEST93", true, 3, 2, 0, u"SHOWN"}, u"SHOWN"},
      {{u"Code 128", ai, false, 3, 2, 0}, u"(01)12345678"},
      {{u"Code 128 A", u"ABC", false, 3, 2, 0}, u"ABC"},
      {{u"Code 128 C", u"123", false, 3, 2, 0}, u"123"},
      {{u"Code 11", u"12", true, 3, 2, 0, u"D"}, u"D4"},
      {{u"Plessey", u"1234", false, 3, 2, 0}, u"1234"},
      {{u"Plessey", u"1234", true, 3, 2, 0}, u"12344"},
      {{u"Postnet", u"12345", false, 3, 2, 0}, u"123455"},
      {{u"Postnet", u"12345", false, 3, 2, 0, u"ZIP"}, u"ZIP"},
      {{u"Postnet", u"12345", true, 3, 2, 0, u"ZIP"}, u"ZIP5"},
  };
  const Resolution r = kResolutions[0];
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(oned_test::ToUtf8(c.symbol.symbology) + " " + oned_test::ToUtf8(c.shown));
    BarcodePathEx path;
    ASSERT_TRUE(Build(path, c.symbol, r));
    const kest::gfx::Path expected = ExpectedText(path, c.shown, r.fontSize);
    // Two empty paths would compare as equal, so an expected text without points must fail first.
    ASSERT_FALSE(expected.IsEmpty());
    EXPECT_TRUE(path_test::SamePoints(path.text, expected));
  }
}

TEST(LinearBuilders, Code39StarsFrameTheTextAndGainSegments) {
  const oned_test::Encoded e = oned_test::Run(EncodeWith<BarcodeLib::Code39Encoder>, u"AB", false);
  ASSERT_FALSE(e.refused);
  const Resolution r = kResolutions[0];
  BarcodePathEx path;
  ASSERT_TRUE(BarcodeLib::BuildBarcodePath(path, nullptr, u"Code 39", u"AB", u"", r.module, r.barHeight, false,
                                           true, 3.0f, 0, 2, 4, 0, 0, r.fontSize, path_test::TestFont()));
  // Per-character placement puts each star at the start of its symbol character.
  const float w = static_cast<float>(path.width);
  const float n = static_cast<float>(e.pattern.size());
  // The stop star is the last nine elements. Per-character placement gives each element an equal
  // share w / n of the width, whether it is drawn wide or narrow, so the star starts n - 9 shares
  // in.
  const float stopX = (n - 9) * w / n;
  EXPECT_NEAR(path.text.GetBounds().x, 0, 1e-3);
  // Only points from just left of stopX onwards are measured, so the left edge found is that of
  // the stop star. The 0.01 margin keeps a point that rounding moved slightly to the left.
  EXPECT_NEAR(path_test::BoundsOfPointsIn(path.text, stopX - 0.01f, 1e9f).x, stopX, 1e-3);

  // Built for its width and height alone: its own text has no stars, and the framed text is then
  // laid out on that size.
  BarcodePathEx unframed;
  ASSERT_TRUE(BarcodeLib::BuildBarcodePath(unframed, nullptr, u"Code 39", u"AB", u"", r.module, r.barHeight, false,
                                           false, 3.0f, 0, 2, 0, 0, 0, r.fontSize, path_test::TestFont()));
  const kest::gfx::Path framed = ExpectedText(unframed, u"*AB*", r.fontSize);
  BarcodePathEx startAligned;
  ASSERT_TRUE(BarcodeLib::BuildBarcodePath(startAligned, nullptr, u"Code 39", u"AB", u"", r.module, r.barHeight,
                                           false, true, 3.0f, 0, 2, 0, 0, 0, r.fontSize, path_test::TestFont()));
  EXPECT_TRUE(path_test::SamePoints(startAligned.text, framed));
}

}  // namespace
