/*
 * Pins down the arithmetic that turns stored label values into design units, dots, angles, colours
 * and dash lists. Every expectation is a literal worked out by hand, so a change of rounding, byte
 * order or scale shows up as a plain mismatch. The cases share no state and can run in any order.
 */
#include "label/element/units.h"

#include <gtest/gtest.h>

#include <climits>

#include "label/element/color.h"
#include "label/element/dash_style.h"
#include "platform/gfx/pen.h"

namespace {

using namespace orvane;

TEST(Units, RoundHalfAway) {
  // The negative halves matter most: floor(x + 0.5) would turn -2.5 into -2, while here the result
  // is -3.
  const std::pair<double, double> cases[] = {
      {2.5, 3}, {-2.5, -3}, {-0.4, 0}, {0.5, 1}, {0, 0}, {0.49999, 0}, {-0.5, -1}, {10.15, 10}};
  for (const auto& [in, out] : cases) EXPECT_EQ(RoundHalfAway(in), out) << in;
  EXPECT_EQ(RoundHalfAwayFloat(2.5f), 3);
  EXPECT_EQ(RoundHalfAwayFloat(-1.5f), -2);
  EXPECT_EQ(RoundHalfAwayFloat(1e20f), INT_MAX);  // saturates instead of overflowing
}

TEST(Units, RecordValuesToDesignUnitsAndDots) {
  // The divisor is ten: 127 gives 12.7 and so 13, and -125 gives -12.5 and so -13.
  EXPECT_EQ(ToDesignUnits(127), 13);
  EXPECT_EQ(ToDesignUnits(-125), -13);
  EXPECT_EQ(ToDesignUnits(124), 12);
  struct Case {
    int32_t value;
    int32_t dpi;
    int32_t dots;
  };
  // Dots are value * dpi / 2540, rounded; both forms must agree on these rows because none falls
  // on a half.
  const Case cases[] = {
      {127, 203, 10},    // 10.15
      {1000, 300, 118},  // 118.11
      {1000, 600, 236},  // 236.22
      {1000, 203, 80},   // 79.92
      {-1000, 300, -118},
      {0, 300, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToDots(c.value, c.dpi), c.dots) << c.value << "@" << c.dpi;
    EXPECT_EQ(ToPageDots(c.value, c.dpi), c.dots) << c.value << "@" << c.dpi;
  }
  EXPECT_EQ(ToPageDots(INT_MAX, 600), 507279602);  // the product is formed in 64 bits
  EXPECT_EQ(ToPageDots(INT_MAX, 6000), INT_MAX);   // results beyond int32 saturate
  EXPECT_EQ(ToDots(INT_MIN, 6000), INT_MIN);
}

TEST(Units, ElementAndPageFormsDifferAtSomeHalves) {
  // 3810 x 161 / 2540 is exactly 241.5; the element form's factor 161 / 2540.0 loses the half.
  EXPECT_EQ(ToPageDots(3810, 161), 242);
  EXPECT_EQ(ToDots(3810, 161), 241);
  // 1778 x 165 / 2540 is exactly 115.5, so the page form rounds up to 116 while the element form
  // ends just below the half.
  EXPECT_EQ(ToPageDots(1778, 165), 116);
  EXPECT_EQ(ToDots(1778, 165), 115);
  EXPECT_EQ(ToPageDots(-1778, 165), -116);
}

TEST(Units, Rotation) {
  // Results lie in 0 to 359. In C++ -450 % 360 is -90, so a negative remainder needs another 360
  // to give 270.
  EXPECT_EQ(NormalizeRotation(450), 90);
  EXPECT_EQ(NormalizeRotation(-90), 270);
  EXPECT_EQ(NormalizeRotation(360), 0);
  EXPECT_EQ(NormalizeRotation(-450), 270);
  EXPECT_EQ(NormalizeRotation(-1), 359);
  EXPECT_EQ(NormalizeRotation(270), 270);
}

TEST(Colors, InkAndLuminance) {
  EXPECT_EQ(ColorToArgb(0x000000FF), 0xFFFF0000u);  // red in the low byte
  EXPECT_EQ(ColorToArgb(0x7F00FF00), 0xFF00FF00u);  // the top byte is dropped
  EXPECT_EQ(InkArgb(false, 0x000000FF), 0xFFFF0000u);
  EXPECT_EQ(InkArgb(false, 0x00123456), 0xFF563412u);
  EXPECT_EQ(InkArgb(false, -1), 0xFFFFFFFFu);  // the sign is not looked at
  // With the first argument true even white becomes black ink.
  EXPECT_EQ(InkArgb(true, 0x00FFFFFF), 0xFF000000u);
  // 128 and 127 sit on either side of the dark limit.
  EXPECT_EQ(ColorLuminance(0x00808080), 128);
  EXPECT_FALSE(IsDarkColor(0x00808080));
  EXPECT_TRUE(IsDarkColor(0x007F7F7F));
  EXPECT_EQ(ColorLuminance(0x000000FF), 76);  // (299 * 255 + 500) / 1000
  EXPECT_EQ(ColorLuminance(0x0000FF00), 150);
  EXPECT_EQ(ColorLuminance(0x00FF0000), 29);
}

TEST(DashStyles, PenPatternsAndSvgValues) {
  EXPECT_EQ(PenDashPattern(1, 2.0f), (std::vector<float>{12, 4, 4, 4, 4}));
  EXPECT_EQ(PenDashPattern(2, 3.0f), (std::vector<float>{3, 3}));
  EXPECT_EQ(PenDashPattern(3, 1.5f), (std::vector<float>{4.5f, 3, 1.5f, 3}));
  EXPECT_EQ(PenDashPattern(4, 1.0f), (std::vector<float>{3, 1, 1, 1, 1, 1}));
  // For the same style and width, the SVG lengths are twice the pen's: style 2 at width 3 gives 6,
  // 6 here and 3, 3 above.
  EXPECT_EQ(SvgDashValues(1, 1), (std::vector<int>{12, 4, 4, 4, 4}));
  EXPECT_EQ(SvgDashValues(2, 3), (std::vector<int>{6, 6}));
  EXPECT_EQ(SvgDashValues(3, 2), (std::vector<int>{12, 8, 4, 8}));
  EXPECT_EQ(SvgDashValues(4, 1), (std::vector<int>{6, 2, 2, 2, 2, 2}));
  kest::gfx::Pen pen(kest::gfx::kOpaqueBlack, 2.0f);
  ApplyDashStyle(pen, 3, 2.0f);
  EXPECT_EQ(pen.DashPattern(), (std::vector<float>{6, 4, 2, 4}));
  kest::gfx::Pen solidPen(kest::gfx::kOpaqueBlack, 2.0f);
  ApplyDashStyle(solidPen, 7, 2.0f);
  EXPECT_EQ(solidPen.GetDashStyle(), kest::gfx::DashStyle::Solid);
  // Styles 1 to 4 are dashed; 0 and 5 test both edges of that range, and an empty list stands for
  // a solid line.
  for (int32_t solid : {0, 5, -1, 100}) {
    EXPECT_FALSE(IsDashedStyle(solid));
    EXPECT_TRUE(PenDashPattern(solid, 2.0f).empty());
    EXPECT_TRUE(SvgDashValues(solid, 2).empty());
  }
}

}  // namespace
