// A text line written to 1 bit from its placed glyphs gives the bits of its composed coverage
// thresholded over the same marks, whatever the face, size, position, marks and colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "label/picture/mono_bits.h"
#include "label/picture/text_coverage_raster.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/glyph_text.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/opaque_fill.h"
#include "platform/gfx/string_format.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::FontFamily;
using kest::gfx::GlyphText;
using kest::gfx::PixelFormat;
using kest::gfx::Rect;

constexpr int kWidth = 216;
constexpr int kHeight = 64;

// A picture of bars over its upper rows, some reaching down to the text (marks black on white, or white
// on black for lightOnDark); its black pixels in blackPixels.
Bitmap Marks(uint32_t seed, int barsDown, bool lightOnDark, int64_t& blackPixels) {
  Bitmap mono(kWidth, kHeight, PixelFormat::Mono1);
  mono.Fill(lightOnDark ? kest::gfx::kOpaqueBlack : kest::gfx::kOpaqueWhite);
  const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int x = int(next() % 5); x < kWidth;) {
    const int width = 1 + int(next() % 4);
    const int bottom = next() % 4 == 0 ? barsDown : 24;
    for (int y = 0; y < bottom; ++y)
      for (int i = x; i < std::min(x + width, kWidth); ++i)
        mono.SetPixel(i, y, lightOnDark ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack);
    x += width + 1 + int(next() % 5);
  }
  blackPixels = 0;
  for (int y = 0; y < kHeight; ++y) blackPixels += kWidth - orvane::WhitePixels(mono.Row(y), 0, kWidth);
  return mono;
}

struct Outcome {
  bool placed = false;   // written from the glyphs
  bool meeting = false;  // two of them share pixels
  bool clipped = false;  // one reaches past the device
};

// The marks with the text thresholded both ways; what the glyphs' route made of it.
Outcome ExpectSameBitsBothWays(const Bitmap& marks, int64_t blackPixels, const GlyphText& text, const Rect& part,
                               bool lightOnDark) {
  kest::gfx::Matrix device;
  device.Translate(float(-part.x), float(-part.y));
  Bitmap composed = marks.Clone();
  kest::gfx::FillCoverage coverage;
  EXPECT_TRUE(kest::gfx::OpaqueTextCoverage(text, device, part.width, part.height, coverage));
  orvane::ThresholdTextCoverage(composed, blackPixels, coverage, part, lightOnDark);
  Bitmap placed = marks.Clone();
  kest::gfx::PlacedGlyphs glyphs;
  Outcome outcome;
  if (kest::gfx::OpaqueTextGlyphs(text, device, part.width, part.height, glyphs)) {
    outcome.meeting = !glyphs.meeting.empty();
    for (const kest::gfx::PlacedGlyph& g : glyphs.placed) outcome.clipped |= g.visible != g.box;
    outcome.placed = orvane::ThresholdTextGlyphs(placed, blackPixels, glyphs, part, lightOnDark);
  }
  if (!outcome.placed) {
    EXPECT_TRUE(std::equal(placed.Row(0), placed.Row(0) + placed.Stride() * kHeight, marks.Row(0)))
        << "a refused text leaves the rows as they were";
    return outcome;
  }
  int differing = 0, first = -1;
  for (int y = 0; y < kHeight; ++y)
    if (!std::equal(placed.Row(y), placed.Row(y) + placed.Stride(), composed.Row(y)) && differing++ == 0) first = y;
  EXPECT_EQ(differing, 0) << "rows differ, first " << first;
  return outcome;
}

TEST(TextGlyphThreshold, PlacedGlyphsGiveTheComposedBits) {
  const FontFamily faces[] = {FontFamily(u"Arial"), FontFamily(u"DejaVu Sans Mono"), FontFamily(u"Liberation Serif")};
  // Digits, a serial, kerned capitals, thin glyphs and, last, a serial new on every run.
  const char16_t* texts[] = {u"5901234123457", u"KEST-2026-000417", u"AVAWAYWaYVfj", u"i.l|1", nullptr};
  const float sizes[] = {7.0f, 11.5f, 17.0f, 29.0f};
  const float shifts[] = {0.0f, 0.37f, 0.5f, 0.81f};
  // Parts whose left edge lies on a byte: the whole picture, one starting inside it, one cutting the text off.
  const Rect parts[] = {{0, 0, kWidth, kHeight}, {16, 20, 184, 44}, {40, 24, 96, 36}};
  int placed = 0, meeting = 0, clipped = 0, runs = 0;
  uint32_t seed = 7;
  for (const FontFamily& face : faces)
    for (const char16_t* fixed : texts)
      for (const float em : sizes)
        for (const bool lightOnDark : {false, true}) {
          std::u16string serial = u"A7-";
          for (uint32_t n = seed * 7919u, i = 0; i < 6; ++i, n /= 10) serial += static_cast<char16_t>(u'0' + n % 10);
          const char16_t* value = fixed != nullptr ? fixed : serial.c_str();
          const int style = (seed & 3) == 0 ? kest::gfx::font_style::kBold | kest::gfx::font_style::kItalic : 0;
          GlyphText text;
          const float x = 2.0f + float(seed % 19) + shifts[seed % 4];
          const float y = 26.0f + float(seed % 5) + shifts[(seed / 4) % 4];
          ASSERT_EQ(text.AddString(value, face, style, em, {x, y, 0, 0}, kest::gfx::StringFormat()),
                    kest::gfx::Status::Ok);
          if ((seed & 7) == 5) {  // the text again over itself, moved by a fraction of a pixel
            GlyphText again = text;
            again.Translate(0.4f, 0.0f);
            text.AddText(again);
          }
          // Bars that stop above the text, reach into it, or cover it.
          for (const int barsDown : {24, 34, kHeight}) {
            int64_t blackPixels = 0;
            const Bitmap marks = Marks(seed++, barsDown, lightOnDark, blackPixels);
            const Rect& part = parts[seed % 3];
            SCOPED_TRACE(testing::Message() << "text " << std::u16string_view(value).size() << " characters, em "
                                            << em << " at " << x << "," << y << ", bars down to " << barsDown
                                            << ", part at " << part.x << "," << part.y << ", light on dark "
                                            << lightOnDark);
            const Outcome o = ExpectSameBitsBothWays(marks, blackPixels, text, part, lightOnDark);
            ++runs;
            placed += o.placed;
            meeting += o.placed && o.meeting;
            clipped += o.placed && o.clipped;
          }
        }
  // The glyphs' route takes the texts over marks of one colour, glyphs that share pixels and glyphs cut
  // off among them.
  EXPECT_GT(placed, runs / 3);
  EXPECT_GT(meeting, 10);
  EXPECT_GT(clipped, 10);
}

// One pixel of the marks' other colour anywhere along a text line that reaches the picture's right
// edge: under a glyph's box the glyphs' route gives way, elsewhere it writes the composed bits.
TEST(TextGlyphThreshold, ALoneMarkUnderAGlyphIsSeen) {
  GlyphText text;
  ASSERT_EQ(text.AddString(u"KEST-2026-0417", FontFamily(u"DejaVu Sans Mono"), 0, 17.0f, {kWidth - 142.3f, 30.4f, 0, 0},
                           kest::gfx::StringFormat()),
            kest::gfx::Status::Ok);
  const Rect part{0, 0, kWidth, kHeight};
  kest::gfx::PlacedGlyphs glyphs;
  ASSERT_TRUE(kest::gfx::OpaqueTextGlyphs(text, kest::gfx::Matrix(), kWidth, kHeight, glyphs));
  ASSERT_GT(glyphs.placed.back().box.Right(), kWidth) << "the line reaches past the right edge";
  const Rect& first = glyphs.placed.front().visible;
  int under = 0;
  for (const bool lightOnDark : {false, true})
    for (const int y : {first.y, first.y + first.height / 2, first.Bottom() - 1})
      for (int x = kWidth - 150; x < kWidth; ++x) {
        Bitmap marks(kWidth, kHeight, PixelFormat::Mono1);
        marks.Fill(lightOnDark ? kest::gfx::kOpaqueBlack : kest::gfx::kOpaqueWhite);
        marks.SetPixel(x, y, lightOnDark ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack);
        bool inBox = false;
        for (const kest::gfx::PlacedGlyph& g : glyphs.placed)
          inBox |= x >= g.visible.x && x < g.visible.Right() && y >= g.visible.y && y < g.visible.Bottom();
        under += inBox;
        SCOPED_TRACE(testing::Message() << "mark at " << x << "," << y << ", light on dark " << lightOnDark);
        const Outcome o =
            ExpectSameBitsBothWays(marks, lightOnDark ? int64_t{kWidth} * kHeight - 1 : 1, text, part, lightOnDark);
        EXPECT_EQ(o.placed, !inBox);
      }
  EXPECT_GT(under, 300);
}

}  // namespace
