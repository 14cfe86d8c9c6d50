/*
 * Builds line records field by field, turns them into KLine objects and checks the results as
 * numbers, pixels and SVG text. MakeLine puts the LineFields at fixed record offsets for KLine to
 * read back, while InDots fills those fields from dot counts so that the drawing tests can state
 * positions as pixels. Each test builds its own lines, so the order of the tests does not matter.
 */
#include "label/line/k_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/label/element_drawing.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::testing::DarkBounds;
using kest::gfx::testing::IsDark;
using kest::test::DrawOnWhite;
using kest::test::ExpectRectNear;
using kest::test::ExpectSvgLikeDrawing;
using kest::test::LfxRecord;
using kest::test::RecordFor;
using orvane::KLine;
using orvane::KRect;

// All fields start at zero, so a test sets just what it needs; colour 0 draws black and dash style
// 0 writes no stroke-dasharray.
struct LineFields {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t unread20 = 0;
  int32_t strokeWidth = 0;
  int32_t strokeColor = 0;
  int32_t dashStyle = 0;
};

// The record's bytes die when this returns, so the tests rely on KLine keeping no pointer into
// them.
KLine MakeLine(int32_t dpi, const LineFields& f) {
  const std::vector<uint8_t> record = LfxRecord::Make(kest::test::lfx_code::kLine)
                                          .I32(4, f.x1)
                                          .I32(8, f.y1)
                                          .I32(12, f.x2)
                                          .I32(16, f.y2)
                                          .I32(20, f.unread20)
                                          .I32(24, f.strokeWidth)
                                          .I32(28, f.strokeColor)
                                          .I32(32, f.dashStyle)
                                          .Bytes();
  return KLine(dpi, record.data(), record.size());
}

// The dpi must be the one later given to MakeLine, or the line lands on other pixels than the test
// states.
LineFields InDots(int32_t dpi, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width) {
  return LineFields{.x1 = RecordFor(x1, dpi), .y1 = RecordFor(y1, dpi), .x2 = RecordFor(x2, dpi),
                    .y2 = RecordFor(y2, dpi), .strokeWidth = RecordFor(width, dpi)};
}

TEST(LineElement, RecordConvertsAtEachResolution) {
  // Record values count 2540 to the inch: 1000 is 79.9 dots at 203 dpi, so 80, and 118.1 at 300
  // dpi, so 118. The design fields hold a tenth of the record, halves away from zero: -505 gives
  // -51.
  const LineFields f{.x1 = 127, .y1 = 2540, .x2 = 1000, .y2 = -505, .strokeWidth = 25,
                     .strokeColor = 0x123456, .dashStyle = 4};
  struct Case {
    int32_t dpi, x1, y1, x2, y2, width;
  };
  for (const Case& c : {Case{203, 10, 203, 80, -40, 2}, Case{300, 15, 300, 118, -60, 3}}) {
    SCOPED_TRACE(c.dpi);
    KLine line = MakeLine(c.dpi, f);
    EXPECT_EQ(line.GetKind(), 1);
    EXPECT_TRUE(line.IsEnabled());
    EXPECT_EQ((std::vector<int32_t>{line.x1, line.y1, line.x2, line.y2, line.strokeWidth}),
              (std::vector<int32_t>{13, 254, 100, -51, 3}));
    // Dots come from the record value, not from the rounded design value: at 300 dpi a width of 25
    // gives 2.95, so 3, where the rounded 3 would give 3.54, so 4.
    EXPECT_EQ((std::vector<int32_t>{line.x1Dots, line.y1Dots, line.x2Dots, line.y2Dots,
                                    line.strokeWidthDots}),
              (std::vector<int32_t>{c.x1, c.y1, c.x2, c.y2, c.width}));
    EXPECT_EQ(line.strokeColor, 0x123456);
    EXPECT_EQ(line.dashStyle, 4);
  }
}

TEST(LineElement, BoundsAreNormalisedAndOffsetMovesBothEnds) {
  KLine line = MakeLine(203, InDots(203, 100, 50, 20, 80, 1));
  KRect dots, design;
  line.GetDotBounds(dots);
  EXPECT_EQ(dots, (KRect{20, 50, 100, 80}));
  line.GetBounds(design);
  EXPECT_EQ(design, (KRect{25, 63, 125, 100}));
  line.Offset(10, -5);
  line.GetDotBounds(dots);
  EXPECT_EQ(dots, (KRect{30, 45, 110, 75}));
  // Offset moves the dot coordinates alone; the design bounds stay as loaded.
  line.GetBounds(design);
  EXPECT_EQ(design, (KRect{25, 63, 125, 100}));
}

TEST(LineElement, DrawsBetweenItsEndsWithItsWidth) {
  for (int32_t dpi : {203, 300}) {
    SCOPED_TRACE(dpi);
    LineFields f = InDots(dpi, 10, 20, 90, 20, 4);
    // The lowest byte of a stored colour is red, so this becomes 0xFFFF0000 in ARGB.
    f.strokeColor = 0x0000FF;
    KLine line = MakeLine(dpi, f);
    const Bitmap colour = DrawOnWhite(line, 100, 40, false);
    ExpectRectNear(DarkBounds(colour), 10, 18, 90, 22);
    EXPECT_EQ(colour.GetPixel(50, 20), 0xFFFF0000u);
    const Bitmap mono = DrawOnWhite(line, 100, 40, true);
    EXPECT_EQ(mono.GetPixel(50, 20), 0xFF000000u);
    ExpectSvgLikeDrawing(line, 100, 40);

    KLine vertical = MakeLine(dpi, InDots(dpi, 30, 5, 30, 35, 2));
    ExpectRectNear(DarkBounds(DrawOnWhite(vertical, 100, 40, false)), 29, 5, 31, 35);
  }
}

TEST(LineElement, OffsetTwentyIsNotRead) {
  LineFields f = InDots(203, 10, 10, 50, 30, 3);
  const Bitmap plain = [&] {
    KLine line = MakeLine(203, f);
    return DrawOnWhite(line, 60, 40, false);
  }();
  // Nothing else changes between the two lines, so a differing pixel could come from this field
  // alone.
  f.unread20 = 45;
  KLine turned = MakeLine(203, f);
  const Bitmap withField = DrawOnWhite(turned, 60, 40, false);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(plain.GetPixel(x, y), withField.GetPixel(x, y)) << x << "," << y;
}

TEST(LineElement, NegativeColourDrawsWhiteAndWritesNone) {
  LineFields f = InDots(203, 10, 20, 90, 20, 4);
  f.strokeColor = -1;
  KLine line = MakeLine(203, f);
  // A black ground is needed here: on white, a white stroke would look the same as no stroke.
  const Bitmap drawn = DrawOnWhite(line, 100, 40, false, kest::gfx::kOpaqueBlack);
  EXPECT_EQ(drawn.GetPixel(50, 20), 0xFFFFFFFFu);
  std::string svg;
  line.WriteSvg(svg);
  EXPECT_EQ(svg, "<line x1=\"10\" y1=\"20\" x2=\"90\" y2=\"20\" stroke-width=\"4\" stroke=\"none\"/>");
}

TEST(LineElement, DashedLine) {
  LineFields f = InDots(203, 0, 10, 160, 10, 2);
  f.dashStyle = 2;
  KLine line = MakeLine(203, f);
  const Bitmap drawn = DrawOnWhite(line, 170, 20, false);
  int dark = 0;
  // 160 dots hold 20 periods of 8 dots with 4 dark in each, hence about 80.
  for (int x = 0; x < 160; ++x) dark += IsDark(drawn, x, 10) ? 1 : 0;
  EXPECT_NEAR(dark, 80, 8);  // dashes and gaps of w x w = 4 dots
  std::string svg;
  line.WriteSvg(svg);
  EXPECT_EQ(svg,
            "<line x1=\"0\" y1=\"10\" x2=\"160\" y2=\"10\" stroke-width=\"2\" stroke=\"rgb(0,0,0)\""
            " stroke-dasharray=\"4,4\"/>");
}

}  // namespace
