// Text kept as its glyphs against the outline Path::AddString builds of the same text: the same
// figures, bounds and moves, and the same fill; the counts of a composed fill are those of its pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/font_family.h"
#include "platform/gfx/glyph_text.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/opaque_fill.h"
#include "platform/gfx/path.h"
#include "platform/gfx/string_format.h"

namespace kest::gfx {
namespace {

// Two rows of the table below are also used by index: kCases[0], glyphs alone, and kCases[4],
// which keeps an outline, are the target texts of the move and take tests. A new row put before
// them would change what those tests cover.
struct TextCase {
  const char16_t* face;
  const char16_t* text;
  int style;
  float em;
  bool glyphsAlone;  // false: figures beside the glyphs keep the outline
};

// Plain lines, shaped text (a ligature, CJK beside Latin), two lines, and styles with figures that
// are no glyph's.
const TextCase kCases[] = {
    {u"Arial", u"KEST-2026-000417", font_style::kRegular, 24.0f, true},
    {u"Arial", u"fifty-five office", font_style::kRegular, 19.3f, true},
    {u"SimSun", u"打印 Label 42", font_style::kRegular, 31.0f, true},
    {u"Courier New", u"two\nlines", font_style::kItalic, 17.0f, true},
    {u"Arial", u"under", font_style::kUnderline, 22.0f, false},
    {u"Times New Roman", u"struck", font_style::kStrikeout, 22.0f, false},
    {u"SimSun", u"粗体", font_style::kBold, 26.0f, false},
};

// Builds a new path on each call, so a text can be outlined again after every move without piling
// up on the last result. The path keeps the default fill mode where some expected paths use
// Winding; ExpectSameFigures compares no fill modes.
Path OutlineOf(const GlyphText& text) {
  Path path;
  text.AppendOutline(path);
  return path;
}

// The counts are asserted first because the loops index both sides by the expected count. A failed
// ASSERT leaves only this helper, and the calling test goes on to its next check.
void ExpectSameFigures(const Path& actual, const Path& expected) {
  ASSERT_EQ(actual.PointCount(), expected.PointCount());
  for (int i = 0; i < expected.PointCount(); ++i) {
    ASSERT_EQ(actual.GetType(i), expected.GetType(i)) << i;
    ASSERT_NEAR(actual.GetPoint(i).x, expected.GetPoint(i).x, 1e-3) << i;
    ASSERT_NEAR(actual.GetPoint(i).y, expected.GetPoint(i).y, 1e-3) << i;
  }
  ASSERT_EQ(actual.Glyphs().size(), expected.Glyphs().size());
  for (std::size_t g = 0; g < expected.Glyphs().size(); ++g) {
    // This compares pointers, not the points behind them: both sides must refer to the very same
    // outline object, however each of them was laid out.
    EXPECT_EQ(actual.Glyphs()[g].outline, expected.Glyphs()[g].outline) << g;
    EXPECT_EQ(actual.Glyphs()[g].first, expected.Glyphs()[g].first) << g;
    EXPECT_EQ(actual.Glyphs()[g].count, expected.Glyphs()[g].count) << g;
    // A place is m11, m12, m21, m22, dx, dy, so one tolerance covers the four factors and the two
    // offsets.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(actual.Glyphs()[g].place[k], expected.Glyphs()[g].place[k], 1e-4);
  }
}

// Compares the four edges instead of a width and height, so the tolerance applies to where the far
// sides really lie.
void ExpectNearBounds(const RectF& actual, const RectF& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.Right(), expected.Right(), 1e-3);
  EXPECT_NEAR(actual.Bottom(), expected.Bottom(), 1e-3);
}

// The box, the counts and the plane must match exactly, since a plane only means the same pixels
// when both boxes agree. Spans are compared by their number.
void ExpectSameCoverage(const FillCoverage& actual, const FillCoverage& expected) {
  EXPECT_EQ(actual.box, expected.box);
  EXPECT_EQ(actual.pixelsAt, expected.pixelsAt);
  EXPECT_EQ(actual.plane, expected.plane);
  ASSERT_EQ(actual.spans.size(), expected.spans.size());
}

TEST(GlyphText, LaysOutTheOutlineAddStringBuilds) {
  for (const TextCase& c : kCases) {
    // Taking the address of c gives the row number only because c is a reference into kCases; a
    // loop by value would make this subtraction meaningless.
    SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
    const FontFamily family(c.face);
    ASSERT_TRUE(family.Exists());
    // The origin is fractional, so rounding to whole units on either side would show far above the
    // 1e-3 tolerance.
    const RectF layout{3.5f, 7.25f, 0, 0};
    GlyphText text;
    ASSERT_EQ(text.AddString(c.text, family, c.style, c.em, layout, StringFormat()), Status::Ok);
    Path expected(FillMode::Winding);
    ASSERT_EQ(expected.AddString(c.text, family, c.style, c.em, layout, StringFormat()), Status::Ok);
    EXPECT_EQ(text.GlyphsAlone(), c.glyphsAlone);
    ExpectSameFigures(OutlineOf(text), expected);
    ExpectNearBounds(text.GetBounds(), expected.GetBounds());

    // Moved, scaled and turned as a path is.
    text.Translate(-11.5f, 40.125f);
    // The moves pile up on the same two objects, so each must be made on both sides in the same
    // order; an error in one step is carried into the checks that follow.
    expected.Translate(-11.5f, 40.125f);
    text.Scale(0.8f, 1.0f);
    expected.Scale(0.8f, 1.0f);
    ExpectSameFigures(OutlineOf(text), expected);
    ExpectNearBounds(text.GetBounds(), expected.GetBounds());
    Matrix turn;
    // A quarter turn leaves 1 and -1 in the off-diagonal factors of a place, so the bounds of a
    // glyph are no longer its upright box scaled and shifted.
    turn.Rotate(90);
    turn.Translate(5, -300);
    text.Transform(turn);
    expected.Transform(&turn);
    ExpectSameFigures(OutlineOf(text), expected);
    ExpectNearBounds(text.GetBounds(), expected.GetBounds());
  }
}

TEST(GlyphText, JoinsTextsAndKeepsAnOutlineOnceOneHasFigures) {
  const FontFamily arial(u"Arial");
  GlyphText first, second, underlined;
  first.AddString(u"ABC", arial, 0, 20, {0, 0, 0, 0}, StringFormat());
  second.AddString(u"123", arial, 0, 20, {40, 0, 0, 0}, StringFormat());
  underlined.AddString(u"u", arial, font_style::kUnderline, 20, {80, 0, 0, 0}, StringFormat());
  Path expected;
  // AddPath sets the pattern for AddText: the glyphs of "123" must have their first point index
  // raised by the number of points "ABC" already holds, or the comparison of first fails.
  expected.AddPath(OutlineOf(first));
  expected.AddPath(OutlineOf(second));
  GlyphText joined;
  joined.AddText(first);
  joined.AddText(second);
  EXPECT_TRUE(joined.GlyphsAlone());
  ExpectSameFigures(OutlineOf(joined), expected);
  joined.AddText(underlined);
  // One text with an underline is enough to end GlyphsAlone for the whole, yet the glyphs joined
  // before it must still come out in the outline.
  EXPECT_FALSE(joined.GlyphsAlone());
  expected.AddPath(OutlineOf(underlined));
  ExpectSameFigures(OutlineOf(joined), expected);
  joined.AddText(joined);
  // The path is appended from a copy, so its source does not grow during the call. The text above
  // is passed as its own source on purpose and must give the same doubled result.
  expected.AddPath(Path(expected));
  ExpectSameFigures(OutlineOf(joined), expected);

  GlyphText none;
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.GetBounds(), RectF{});
  // An unknown face and a negative size are reported by different statuses, and the last IsEmpty
  // shows that neither call left part of a text behind.
  EXPECT_EQ(none.AddString(u"x", FontFamily(u"No Such Face Anywhere"), 0, 20, {}, StringFormat()),
            Status::FontFamilyNotFound);
  EXPECT_EQ(none.AddString(u"x", arial, 0, -1, {}, StringFormat()), Status::InvalidParameter);
  EXPECT_TRUE(none.IsEmpty());
}

TEST(GlyphText, AddsAMovedTextAsACopyTranslatedAndAdded) {
  // Into glyphs alone, and into a text that keeps its outline; texts of glyphs and with figures.
  for (const TextCase& into : {kCases[0], kCases[4]})
    for (const TextCase& c : kCases) {
      SCOPED_TRACE(testing::Message() << "case " << (&c - kCases));
      const FontFamily family(c.face), intoFamily(into.face);
      GlyphText added, moved;
      added.AddString(c.text, family, c.style, c.em, {1.5f, 2.0f, 0, 0}, StringFormat());
      GlyphText viaMove, viaCopy;
      for (GlyphText* text : {&viaMove, &viaCopy})
        text->AddString(into.text, intoFamily, into.style, into.em, {}, StringFormat());
      // Moves while appending and leaves the source as it is. The points and places are then
      // compared for equality, without a tolerance, so this path must round just as Translate
      // followed by AddText does.
      viaMove.AddText(added, 17.375f, -3.3f);
      moved = added;
      moved.Translate(17.375f, -3.3f);
      viaCopy.AddText(moved);
      EXPECT_EQ(viaMove.GlyphsAlone(), viaCopy.GlyphsAlone());
      const Path a = OutlineOf(viaMove), b = OutlineOf(viaCopy);
      ASSERT_EQ(a.PointCount(), b.PointCount());
      for (int i = 0; i < a.PointCount(); ++i) ASSERT_EQ(a.GetPoint(i), b.GetPoint(i)) << i;
      ASSERT_EQ(viaMove.Glyphs().size(), viaCopy.Glyphs().size());
      for (std::size_t g = 0; g < viaMove.Glyphs().size(); ++g) {
        EXPECT_EQ(viaMove.Glyphs()[g].first, viaCopy.Glyphs()[g].first);
        EXPECT_EQ(viaMove.Glyphs()[g].place, viaCopy.Glyphs()[g].place);
      }
    }
  // A text moved onto itself.
  const FontFamily arial(u"Arial");
  GlyphText self, expected;
  self.AddString(u"12", arial, 0, 20, {}, StringFormat());
  expected = self;
  // Copied before self changes, so expected holds "12" at its place and again 5 to the right. The
  // call on self must read only the glyphs it held at the start, not those it is adding.
  GlyphText copy = self;
  copy.Translate(5, 0);
  expected.AddText(copy);
  self.AddText(self, 5, 0);
  ExpectSameFigures(OutlineOf(self), OutlineOf(expected));
}

TEST(GlyphText, TakesAnUnneededTextAsACopyOfItWouldBeAdded) {
  // Into nothing, glyphs alone and a text that keeps its outline; texts of glyphs and with figures.
  // The taken text is gone before the result is read: what it kept alive lives on in the result.
  for (const TextCase* into : {static_cast<const TextCase*>(nullptr), &kCases[0], &kCases[4]})
    for (const TextCase& c : kCases) {
      SCOPED_TRACE(testing::Message() << "into " << (into == nullptr ? "nothing" : "text") << ", case "
                                      << (&c - kCases));
      const FontFamily family(c.face);
      GlyphText viaTake, viaCopy;
      if (into != nullptr) {
        const FontFamily intoFamily(into->face);
        for (GlyphText* text : {&viaTake, &viaCopy})
          text->AddString(into->text, intoFamily, into->style, into->em, {}, StringFormat());
      }
      {
        GlyphText taken;
        taken.AddString(c.text, family, c.style, c.em, {1.5f, 2.0f, 0, 0}, StringFormat());
        const GlyphText* const texts[] = {&taken};
        // Reserve is given the text before the move, while it still holds its glyphs. Only viaTake
        // reserves, so the comparison also shows that reserving changes nothing in the result.
        viaTake.Reserve(texts);
        // Copied before taken is moved from; after that its contents could no longer serve as the
        // expected side.
        const GlyphText copy(taken);
        viaCopy.AddText(copy);
        viaTake.AddText(std::move(taken));
      }
      EXPECT_EQ(viaTake.GlyphsAlone(), viaCopy.GlyphsAlone());
      ExpectSameFigures(OutlineOf(viaTake), OutlineOf(viaCopy));
      EXPECT_EQ(viaTake.GetBounds(), viaCopy.GetBounds());
    }
  // A text taken by itself.
  const FontFamily arial(u"Arial");
  GlyphText self, expected;
  self.AddString(u"12", arial, 0, 20, {}, StringFormat());
  expected = self;
  const GlyphText copy(self);
  expected.AddText(copy);
  // Source and target are one object, so the usual rule that a moved-from text is given up does
  // not hold: self must end with its characters twice and is read right after.
  self.AddText(std::move(self));
  ExpectSameFigures(OutlineOf(self), OutlineOf(expected));
}

// Glyphs apart, glyphs whose boxes meet (a tight italic bold line), three boxes over one pixel
// (overstruck characters) and glyphs the device cuts off.
TEST(GlyphText, FillsAsItsOutlineAndCountsWhatItCovers) {
  const FontFamily arial(u"Arial");
  const FontFamily mono(u"Courier New");
  // The family pointers refer to the two locals above. The loop compares them with &mono to choose
  // the overstruck case, so another row in that face would be overstruck too.
  struct FillCase {
    const FontFamily* family;
    const char16_t* text;
    int style;
    float em;
    PointF at;
    int width, height;  // of the device
  };
  const FillCase cases[] = {
      {&arial, u"KEST-2026-000417", 0, 24.0f, {2.3f, 1.7f}, 260, 40},
      {&arial, u"AVAWAYWaYVfj", font_style::kBold | font_style::kItalic, 41.0f, {0.6f, 0.2f}, 340, 60},
      {&arial, u"WWWWWWWW", font_style::kBold, 9.0f, {1.1f, 0.4f}, 80, 16},
      {&mono, u"iii", 0, 30.0f, {-6.4f, -9.1f}, 30, 20},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    GlyphText text;
    ASSERT_EQ(text.AddString(c.text, *c.family, c.style, c.em, {c.at.x, c.at.y, 0, 0}, StringFormat()), Status::Ok);
    if (c.family == &mono) {  // the same characters again over the first, moved by a third of a pixel
      GlyphText again = text;
      // The copy moves twice, which puts the three layers at 0, 0.33 and 0.66, all less than a
      // pixel apart.
      again.Translate(0.33f, 0.0f);
      text.AddText(again);
      again.Translate(0.33f, 0.0f);
      text.AddText(again);
    }
    ASSERT_TRUE(text.GlyphsAlone());
    Matrix device;
    // This adds to the fractional start of the layout: the first case begins at 2.3 + 0.25 = 2.55
    // across and 1.7 + 0.5 = 2.2 down, so edges cover pixels in part.
    device.Translate(0.25f, 0.5f);
    FillCoverage composed;
    ASSERT_TRUE(OpaqueTextCoverage(text, device, c.width, c.height, composed));
    // Winding keeps the overlap of two glyphs filled; the alternate mode would cut holes where the
    // tight or overstruck characters meet.
    Path outline(FillMode::Winding);
    text.AppendOutline(outline);
    const auto expected =
        OpaqueFillCoverage(outline, device, SmoothingMode::HighQuality, c.width, c.height);
    ASSERT_NE(expected, nullptr);
    ExpectSameCoverage(composed, *expected);
    ASSERT_EQ(composed.plane.size(), std::size_t(composed.box.width) * std::size_t(composed.box.height));
    // Counts the plane again from nothing, one slot for each value from 0 to 255. The plane has
    // one byte per pixel of the box, uncovered ones included, so a box of 10 by 4 must give counts
    // that add up to 40.
    std::array<std::int32_t, 256> counted{};
    for (const std::uint8_t v : composed.plane) ++counted[v];
    EXPECT_EQ(composed.pixelsAt, counted);
    EXPECT_TRUE(composed.AnyCovered());
  }
}

}  // namespace
}  // namespace kest::gfx
