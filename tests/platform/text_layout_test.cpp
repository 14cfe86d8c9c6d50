// The layout of a long text in a small box: what shows is what the whole layout shows, and the
// layout stops once no further line can show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/font_family.h"
#include "platform/gfx/path.h"
#include "platform/gfx/text_layout.h"

namespace kest::gfx {
namespace {

std::vector<PointF> Outline(const TextLayout& layout) {
  Path path;
  std::vector<PathGlyph> glyphs;
  std::vector<std::shared_ptr<const GlyphOutline>> outlines;
  layout.AppendOutline(path, glyphs, outlines);
  const auto points = path.Points();
  return {points.begin(), points.end()};
}

TEST(TextLayoutTest, ABoxShowsTheFirstLinesOfTheWholeLayoutAndStopsThere) {
  const FontFamily family(u"Arial");
  ASSERT_TRUE(family.Exists());
  std::u16string text;
  for (int i = 0; i < 3000; ++i) text += u"word" + std::u16string(1, char16_t(u'a' + i % 26)) + (i % 97 ? u" " : u"\n");
  const float em = 20;
  const StringFormat format;
  // Boxes of half a line to four lines; the same width without a bottom lays out every line.
  TextLayout whole;
  ASSERT_TRUE(whole.Run(text, *family.GetImpl(), 0, em, {10, 10, 300, 0}, format));
  ASSERT_GT(whole.LineCount(), 500);
  for (const float boxLines : {0.5f, 1.0f, 3.5f, 4.0f}) {
    TextLayout boxed;
    ASSERT_TRUE(boxed.Run(text, *family.GetImpl(), 0, em, {10, 10, 300, boxLines * em * 1.15f}, format));
    const int shown = boxed.LineCount();
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, int(boxLines) + 1);
    EXPECT_EQ(boxed.LaidOutLineCount(), shown) << boxLines;
    // The shown lines' glyphs are those the whole layout puts there, in the same places.
    const std::vector<PointF> part = Outline(boxed), all = Outline(whole);
    ASSERT_FALSE(part.empty());
    ASSERT_LT(part.size(), all.size());
    for (size_t i = 0; i < part.size(); ++i) {
      ASSERT_FLOAT_EQ(part[i].x, all[i].x) << i;
      ASSERT_FLOAT_EQ(part[i].y, all[i].y) << i;
    }
  }
}

}  // namespace
}  // namespace kest::gfx
