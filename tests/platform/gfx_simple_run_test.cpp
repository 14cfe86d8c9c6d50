// Lines that shaping leaves alone are laid out without it: the same glyphs at the same places, the
// same measures and character bounds as the shaping engine gives them, in every installed face.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/font_family.h"
#include "platform/gfx/path.h"
#include "platform/gfx/simple_run.h"
#include "platform/gfx/text_layout.h"

namespace kest::gfx {
namespace {

// Every ordered pair of the characters (so that a ligature or contextual form of any two shows) but
// those that form one in an installed face.
std::u16string AllPairs(const std::u16string& chars) {
  std::u16string out;
  const auto joins = [](char16_t a, char16_t b) { return a == u't' && (b == u'i' || b == u't'); };
  for (char16_t a : chars)
    for (char16_t b : chars) {
      if (joins(a, b)) continue;
      if (!out.empty() && joins(out.back(), a)) out += u' ';
      out += {a, b};
    }
  return out;
}

std::u16string PlainAscii() {
  std::u16string chars;
  for (char16_t c = 0x20; c <= 0x7E; ++c)
    if (c != u'f') chars += c;
  return chars;
}

struct Laid {
  std::vector<PointF> points;
  std::vector<std::uint8_t> types;
  RectF measured;
  std::vector<RectF> ranges;
};

Laid LayOut(const std::u16string& text, const FontFamily& family, int style, const RectF& box, bool shapeAll) {
  TextLayout layout;
  EXPECT_TRUE(layout.Run(text, *family.GetImpl(), style, 17.3f, box, StringFormat(), shapeAll));
  Path path;
  std::vector<PathGlyph> glyphs;
  std::vector<std::shared_ptr<const GlyphOutline>> outlines;
  layout.AppendOutline(path, glyphs, outlines);
  Laid out{{path.Points().begin(), path.Points().end()}, {path.Types().begin(), path.Types().end()},
           layout.Measured(), {}};
  for (int first : {0, 1, 7, int(text.size()) / 2, int(text.size()) - 3}) out.ranges.push_back(layout.RangeBounds(first, 3));
  return out;
}

void ExpectSameAsShaped(const std::u16string& text, const FontFamily& family, int style, const RectF& box) {
  ASSERT_TRUE(LayOutSimpleRun(text, *family.GetImpl(), style, 512).has_value());
  const Laid simple = LayOut(text, family, style, box, false);
  const Laid shaped = LayOut(text, family, style, box, true);
  ASSERT_EQ(simple.points.size(), shaped.points.size());
  size_t differing = 0;
  for (size_t i = 0; i < simple.points.size(); ++i)
    differing += !(simple.points[i] == shaped.points[i]);
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(simple.types, shaped.types);
  EXPECT_EQ(simple.measured, shaped.measured);
  EXPECT_EQ(simple.ranges, shaped.ranges);
}

TEST(GfxSimpleRunTest, PlainTextLaysOutAsShapedInEveryInstalledFace) {
  const std::u16string latin = AllPairs(PlainAscii());
  const std::u16string cjk = AllPairs(u"标签收货人上海市浦东新区号批合格数量日期。，、（）：ＡＢ１２ 0A-z");
  for (const char16_t* name : {u"Liberation Sans", u"Liberation Serif", u"Liberation Mono", u"Carlito",
                               u"DejaVu Sans", u"WenQuanYi Micro Hei", u"AR PL UMing CN"}) {
    const FontFamily family(name);
    ASSERT_TRUE(family.Exists()) << std::string(family.Name().begin(), family.Name().end());
    const bool hasCjk = family.Name().starts_with(u"WenQuanYi") || family.Name().starts_with(u"AR PL");
    for (int style = 0; style < 4; ++style) {
      SCOPED_TRACE(std::string(std::u16string_view(name).begin(), std::u16string_view(name).end()) + " style " +
                   std::to_string(style));
      ExpectSameAsShaped(latin, family, style, {3.5f, 2.25f, 0, 0});
      if (hasCjk) ExpectSameAsShaped(cjk, family, style, {3.5f, 2.25f, 0, 0});
      // Laid out in a box it fits, centred, as one line.
      ExpectSameAsShaped(u"KEST-2026-000417", family, style, {10, 20, 400, 60});
      ExpectSameAsShaped(u"Lot 0417  ", family, style, {10, 20, 300, 60});
    }
  }
}

TEST(GfxSimpleRunTest, ShapingDecidesWhereItMayChangeTheText) {
  const FontFamily sans(u"Liberation Sans");
  ASSERT_TRUE(sans.Exists());
  for (const char16_t* text : {u"office", u"Stitch", u"Button", u"e\u0301", u"\u05D0\u05D1", u"tab\there", u"\U0001F600"})
    EXPECT_FALSE(LayOutSimpleRun(text, *sans.GetImpl(), 0, 512).has_value()) << int(text[0]);
  // A character the face lacks: the shaping engine takes it from another face.
  EXPECT_FALSE(LayOutSimpleRun(u"Kest 标签", *sans.GetImpl(), 0, 512).has_value());
  EXPECT_TRUE(LayOutSimpleRun(u"Kest A-100", *sans.GetImpl(), 0, 512).has_value());
}

TEST(GfxSimpleRunTest, AWrappedLineIsShaped) {
  const FontFamily sans(u"Liberation Sans");
  ASSERT_TRUE(sans.Exists());
  TextLayout layout;
  ASSERT_TRUE(layout.Run(u"Order 000417 Lot 2026 Qty 12", *sans.GetImpl(), 0, 20, {0, 0, 120, 200}, StringFormat()));
  EXPECT_GT(layout.LineCount(), 1);
}

}  // namespace
}  // namespace kest::gfx
