// EAN and UPC retail layouts: they read back, guard bars reach further, digits stand in their groups.

#include <gtest/gtest.h>

#include "barcode/dispatch/barcode_dispatch.h"
#include "barcode/oned/ean_upc_encoder.h"
#include "barcode/retail/retail_layout.h"
#include "tests/barcode/oned_test_util.h"
#include "tests/barcode/path_test_util.h"
#include "tests/support/linear_reader.h"

namespace {

using BarcodeLib::BarcodePathEx;
using BarcodeLib::TargetSize;
using kest::gfx::RectF;

// Passed to each layout; the tests also use it as the scale for how far text must reach beyond the
// bars.
constexpr float kFontSize = 30;

// Fixes the arguments that these tests do not vary. A textPosition of 1 puts the text above the
// bars and 3 beside them, where retail layouts draw no digits; with 0 there is no text and the
// guards reach down.
bool Build(BarcodePathEx& path, const std::u16string& symbology, const std::u16string& value, int module,
           int barHeight, bool checkDigit, int guardExtension, uint8_t textPosition,
           const TargetSize* target = nullptr, int fontWidth = 0) {
  return BarcodeLib::BuildBarcodePath(path, target, symbology, value, u"", module, barHeight, checkDigit, false, 0,
                                      guardExtension, textPosition, 0, 0, 0, kFontSize,
                                      path_test::TestFont(fontWidth));
}

// Splits grey at the middle, so a pixel softened at a bar's edge still counts as one or the other.
bool Dark(const kest::gfx::Bitmap& b, int x, int y) { return kest::gfx::Luminance(b.GetPixel(x, y)) < 128; }

TEST(RetailLayouts, ReadBackAtPrinterResolutions) {
  // Most values come without their check digit, and the reading must include the computed one:
  // 400638133393 weighs 20 + 3 * 23 = 89, so a 1 is added to reach 90. The value 9780201379624
  // already has its check digit and must not get another.
  const struct {
    const char16_t* symbology;
    const char16_t* value;
    LinearFormat format;
    const char* decoded;
  } cases[] = {
      {u"EAN 8", u"9638507", LinearFormat::Ean8, "96385074"},
      {u"EAN 13", u"400638133393", LinearFormat::Ean13, "4006381333931"},
      {u"EAN 13", u"9780201379624", LinearFormat::Ean13, "9780201379624"},
      {u"UPC A", u"03600029145", LinearFormat::UpcA, "036000291452"},
      {u"UPC E", u"0425261", LinearFormat::UpcE, "04252614"},
  };
  for (const auto& [module, barHeight] : {std::pair{2, 80}, std::pair{3, 118}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(oned_test::ToUtf8(c.symbology) + " module " + std::to_string(module));
      BarcodePathEx path;
      // Digits and longer guards are drawn as well, so the reader has to cope with the complete
      // layout and not just bare bars.
      ASSERT_TRUE(Build(path, c.symbology, c.value, module, barHeight, true, 5 * module, 2));
      EXPECT_FALSE(path.text.IsEmpty());
      const LinearReading reading = ReadLinear(path_test::RenderPath(path, 12 * module), c.format);
      ASSERT_TRUE(reading.valid);
      EXPECT_EQ(reading.text, c.decoded);
    }
  }
}

TEST(RetailLayouts, UpcAGuardRunsReachFurther) {
  const int m = 2, h = 60;
  BarcodePathEx below;
  ASSERT_TRUE(Build(below, u"UPC A", u"03600029145", m, h, true, 10, 0));
  // 95 modules are 3 + 42 + 5 + 42 + 3. The extension counts in the bounds but not in path.height,
  // which stays the plain bar height.
  EXPECT_EQ(below.bounds, (RectF{0, 0, 95.0f * m, h + 10.0f}));
  EXPECT_EQ(below.width, 95 * m);
  EXPECT_EQ(below.height, h);
  // No margin, so module n starts at pixel n * m and y equals the path's own coordinate.
  const kest::gfx::Bitmap bitmap = path_test::RenderPath(below, 0);
  // Module 0 is the start guard; module 45 the centre guard's first dark module; module 11 a data
  // module ("0011001"+...: 10 guard modules, then the second digit begins).
  for (int module : {0, 2, 46, 48, 92, 94}) {
    EXPECT_TRUE(Dark(bitmap, module * m, h + 5)) << module;
    EXPECT_TRUE(Dark(bitmap, module * m, h + 9)) << module;
  }
  // Encodes the value separately to learn which modules are dark; a light module would pass the
  // check below the bars without proving anything.
  const std::u16string pattern = [] {
    std::u16string text = u"03600029145", out;
    std::vector<int> segments;
    BarcodeLib::UPCAEncoder().Encode(text, out, segments, true);
    return out;
  }();
  // Starts at 10 because the long run on the left covers the start guard and the first digit, 3 +
  // 7 modules. It stops before the centre guard at 45.
  for (int module = 10; module < 45; ++module) {
    if (pattern[static_cast<size_t>(module)] != u'1') continue;
    EXPECT_TRUE(Dark(bitmap, module * m, h - 1)) << module;
    EXPECT_FALSE(Dark(bitmap, module * m, h + 1)) << "data bars stop at the bar height " << module;
  }

  BarcodePathEx above;
  ASSERT_TRUE(Build(above, u"UPC A", u"03600029145", m, h, true, 10, 1));
  EXPECT_NEAR(above.bars.GetBounds().y, -10, 1e-3) << "guards reach up for text above";
  EXPECT_NEAR(above.bars.GetBounds().Bottom(), h, 1e-3);
}

TEST(RetailLayouts, GuardExtensionIsScaledForTheTargetHeight) {
  const int h = 60;
  // The target is twice the bar height, so the drawing is stretched by 2 vertically. The extension
  // is first reduced to 10 * 60 / 120 = 5, so that it is 10 again afterwards: 2 * (60 + 5) = 130
  // in all.
  const TargetSize target{400, 2 * h};
  BarcodePathEx path;
  ASSERT_TRUE(Build(path, u"EAN 13", u"400638133393", 2, h, true, 10, 0, &target));
  EXPECT_EQ(path.height, 2 * h);
  EXPECT_NEAR(path.bounds.height, 2 * (h + 5), 1e-3) << "10 becomes 5 before the stretch";
  EXPECT_NEAR(path.bars.GetBounds().height, 2 * (h + 5), 1e-3);
}

TEST(RetailLayouts, Ean13LeadingDigitOutsideAndCheckDigitOptional) {
  BarcodePathEx with, without;
  ASSERT_TRUE(Build(with, u"EAN 13", u"400638133393", 2, 60, true, 10, 2));
  ASSERT_TRUE(Build(without, u"EAN 13", u"400638133393", 2, 60, false, 10, 2));
  // The flag decides only whether the check digit is printed; the bars contain it in both cases.
  EXPECT_TRUE(path_test::SamePoints(with.bars, without.bars, 0));
  EXPECT_LT(with.text.GetBounds().x, -4.0f) << "digit 1 ends 2 modules left of the bars";
  // Points left of x = 0 can belong only to the leading digit, which is how it is measured apart
  // from the two groups.
  const RectF lead = path_test::BoundsOfPointsIn(with.text, -100, 0);
  EXPECT_NEAR(lead.Right(), -4.0f, 0.5);
  // Digits 1 to 12 are the same outlines at the same places; the check digit comes last.
  ASSERT_LT(without.text.PointCount(), with.text.PointCount());
  for (int i = 0; i < without.text.PointCount(); ++i) ASSERT_EQ(without.text.GetPoint(i), with.text.GetPoint(i)) << i;
  // The end guard starts at module 92, so the digits stay one module clear of it. The first group
  // likewise starts at 4, one module after the start guard.
  EXPECT_NEAR(with.text.GetBounds().Right(), 91 * 2, 0.01) << "the second group ends at 91 modules";
  EXPECT_NEAR(path_test::BoundsOfPointsIn(with.text, 0, 47 * 2).x, 4 * 2, 0.01) << "the first group from 4 modules";
}

TEST(RetailLayouts, Ean8GroupsSpanTheirHalves) {
  const int m = 3;
  BarcodePathEx path;
  ASSERT_TRUE(Build(path, u"EAN 8", u"9638507", m, 60, true, 0, 1));
  const RectF t = path.text.GetBounds();
  // EAN 8 is 67 modules wide with guards of 3 at each end. One module of space on either side
  // leaves 4 to 63, here 12 to 189.
  EXPECT_NEAR(t.x, 4 * m, 0.01);
  EXPECT_NEAR(t.Right(), 63 * m, 0.01);
  EXPECT_NEAR(t.Bottom(), -2, 0.6) << "text above";
  EXPECT_NEAR(path.bounds.x, 0, 1e-3);
  // The bounds must take in the text above the bars, so they start well over zero height even with
  // no guard extension.
  EXPECT_LT(path.bounds.y, -kFontSize / 2);
}

TEST(RetailLayouts, UpcESmallOutsideDigitsShareTheBaseline) {
  const int m = 3;
  BarcodePathEx path;
  ASSERT_TRUE(Build(path, u"UPC E", u"0425261", m, 60, true, 0, 2));
  const float w = static_cast<float>(path.width);
  // The bars run from 0 to w, so splitting the outlines at these two places separates the number
  // system digit, the six inner digits and the check digit.
  const RectF left = path_test::BoundsOfPointsIn(path.text, -1000, 0);
  const RectF inner = path_test::BoundsOfPointsIn(path.text, 0, w);
  const RectF right = path_test::BoundsOfPointsIn(path.text, w, 1000);
  EXPECT_NEAR(left.Right(), -2.0f * m, 0.6);
  EXPECT_NEAR(right.x, w + 2.0f * m, 0.6);
  EXPECT_NEAR(right.Bottom(), inner.Bottom(), 0.6);
  EXPECT_NEAR(left.Bottom(), inner.Bottom(), 0.6);
  // The check digit is a '4' and the inner digits 425261 contain one too, so the heights compare
  // like with like. The smaller digits share the bottom edge, so they shrink from the top.
  EXPECT_NEAR(right.height, 0.7f * inner.height, 1.0) << "digit 8 ('4') at 0.7 of the size of the '4' inside";
}

TEST(RetailLayouts, NoDigitsBesideTheBarsOrForAnotherLength) {
  BarcodePathEx side;
  ASSERT_TRUE(Build(side, u"EAN 13", u"400638133393", 2, 60, true, 10, 3));
  EXPECT_TRUE(side.text.IsEmpty());
  EXPECT_FALSE(side.bars.IsEmpty());

  std::u16string text = u"400638133393", pattern;
  std::vector<int> segments;
  BarcodeLib::EAN13Encoder().Encode(text, pattern, segments, true);
  BarcodePathEx shortText;
  // The pattern was encoded with a check digit, but the text passed here has 12 digits where the
  // layout expects 13. The digits are then left out, while the bars are still drawn and the call
  // succeeds.
  ASSERT_TRUE(BarcodeLib::AddEan13Bars(shortText, nullptr, u"400638133393", pattern, 2, 60, 10, 2, 0, kFontSize,
                                       path_test::TestFont(), true));
  EXPECT_TRUE(shortText.text.IsEmpty());
  EXPECT_FALSE(shortText.bars.IsEmpty());
}

TEST(RetailLayouts, FontWidthScalesEveryDigit) {
  BarcodePathEx plain, unit, half;
  ASSERT_TRUE(Build(plain, u"UPC A", u"03600029145", 2, 60, true, 0, 2, nullptr, 0));
  // A width of 0 means the font's natural width and 10000 is the same as full scale, so 5000 is
  // one half.
  ASSERT_TRUE(Build(unit, u"UPC A", u"03600029145", 2, 60, true, 0, 2, nullptr, 10000));
  ASSERT_TRUE(Build(half, u"UPC A", u"03600029145", 2, 60, true, 0, 2, nullptr, 5000));
  EXPECT_TRUE(path_test::SamePoints(plain.text, unit.text));
  // Measures only the check digit to the right of the bars, a single outline whose width is not
  // mixed with the spacing of a group.
  const float w = static_cast<float>(plain.width);
  EXPECT_NEAR(path_test::BoundsOfPointsIn(half.text, w, 1000).width,
              path_test::BoundsOfPointsIn(plain.text, w, 1000).width / 2, 0.3);
}

}  // namespace
