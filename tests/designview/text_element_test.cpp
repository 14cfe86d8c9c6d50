/*
 * Checks single-line and multi-line text elements by their measured boxes and by the ink they
 * leave. A TextSetup describes one text; MakeText writes it into a record, reads that back as a
 * DLabel and lays it out, and Draw goes on to a bitmap. Most tests change a few fields of a setup
 * and compare the results, through InkBounds for the outer rectangle and InkRows for the separate
 * lines. At zoom 1 one unit is one pixel, so box numbers can be compared with pixels directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "designview/text/d_label_multiline.h"
#include "designview/text/d_label_singleline.h"
#include "tests/designview/drawing_fixture.h"

namespace {

using kest::gfx::kOpaqueWhite;
using kest::test::InkBounds;
using orvane::DLabel;

namespace field {
// Byte offsets within the text record. Those on this line are flags of one byte, written with U8;
// the ones on the next line are 32-bit values, written with I32.
constexpr size_t kInverted = 1, kAutoSize = 2, kSingleLine = 3, kFillBox = 4, kShrink = 7, kSqueeze = 11,
                 kTextColor = 32, kBackColor = 36, kHAlign = 40, kVAlign = 44, kLineSpacing = 48, kWrapChars = 52;
}

// A text at zoom 1 (one unit a pixel): box (20, 20, 300, 60) with a 40-unit font of Arial.
struct TextSetup {
  std::string text = "Label";
  bool singleLine = true;
  int32_t x = 20, y = 20, width = 300, height = 60;
  int32_t em = 40;
  std::u16string face = u"Arial";
  int32_t hAlign = 0, vAlign = 0, lineSpacing = 0, wrapChars = 0;
  // Colours are COLORREF values with red in the lowest byte. -1 means no background, while 0 is
  // black.
  int32_t textColor = 0, backColor = -1;
  bool inverted = false, autoSize = false, fillBox = false, shrink = false, squeeze = false;
};

std::unique_ptr<DLabel> MakeText(const TextSetup& s, orvane::DPaper& paper, bool layOut = true) {
  kest::test::LfxFont font;
  font.height = s.em;
  font.face = s.face;
  auto record = kest::test::LfxRecord::Make(kest::test::lfx_code::kText)
                    .Box(s.x, s.y, s.width, s.height)
                    .Font(font)
                    .U8(field::kSingleLine, s.singleLine)
                    .U8(field::kInverted, s.inverted)
                    .U8(field::kAutoSize, s.autoSize)
                    .U8(field::kFillBox, s.fillBox)
                    .U8(field::kShrink, s.shrink)
                    .U8(field::kSqueeze, s.squeeze)
                    .I32(field::kTextColor, s.textColor)
                    .I32(field::kBackColor, s.backColor)
                    .I32(field::kHAlign, s.hAlign)
                    .I32(field::kVAlign, s.vAlign)
                    .I32(field::kLineSpacing, s.lineSpacing)
                    .I32(field::kWrapChars, s.wrapChars)
                    .Tails({s.text});
  orvane::DrawingStore store;
  auto label = kest::test::ReadAs<DLabel>(record, paper, store);
  // A record that could not be read as a text gives null, which is handed on to the caller.
  if (label && layOut) label->LayoutText(1);
  return label;
}

kest::gfx::Bitmap Draw(const TextSetup& s, float zoom = 1.0f, int width = 400, int height = 200) {
  orvane::DPaper paper;
  auto label = MakeText(s, paper);
  EXPECT_NE(label, nullptr);
  return kest::test::DrawElement(*label, width, height, zoom);
}

// The rows of ink of column band [x0, x1): start and end of each run of rows that carry ink.
std::vector<std::pair<int, int>> InkRows(const kest::gfx::Bitmap& b) {
  // Each pair is the first row with ink and the row after the last one, so ink in rows 3 to 5
  // gives (3, 6). The whole width of the bitmap is scanned.
  std::vector<std::pair<int, int>> bands;
  int start = -1;
  // Runs one row past the bottom. That extra row counts as blank without being read, and closes a
  // run that reaches the lower edge.
  for (int y = 0; y <= b.Height(); ++y) {
    bool ink = false;
    for (int x = 0; y < b.Height() && x < b.Width() && !ink; ++x) ink = b.GetPixel(x, y) != kOpaqueWhite;
    if (ink && start < 0) start = y;
    if (!ink && start >= 0) {
      bands.emplace_back(start, y);
      start = -1;
    }
  }
  return bands;
}

TEST(DrawingText, RecordChoosesTheClassAndLoadingGivesOneLineOfHeight) {
  orvane::DPaper paper;
  TextSetup s;
  s.singleLine = false;
  s.shrink = true;  // other style bytes set: still multi-line
  auto multi = MakeText(s, paper);
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(multi->kind, 4);
  EXPECT_FALSE(multi->IsSingleLine());
  EXPECT_EQ(multi->text, u"Label");
  EXPECT_EQ(multi->defaultText, u"Label");
  EXPECT_EQ(multi->height, 60);  // the box stays

  TextSetup low;
  // Box heights of 5 and 2000 must both give way to the height of one line, which for a font of 40
  // units lies between 40 and 60.
  low.height = 5;
  TextSetup tall;
  tall.height = 2000;
  auto a = MakeText(low, paper);
  auto b = MakeText(tall, paper);
  ASSERT_EQ(a->kind, 3);
  EXPECT_EQ(a->height, b->height);
  EXPECT_GT(a->height, 40);  // about the font's line spacing
  EXPECT_LT(a->height, 60);
  EXPECT_EQ(a->textBounds.height, a->height);
  EXPECT_LE(a->textBounds.width, a->width);
}

TEST(DrawingText, AnEmptyTextIsMeasuredAsIButDrawsNoGlyph) {
  orvane::DPaper paper;
  TextSetup empty;
  empty.text = "";
  empty.singleLine = false;
  // With auto-size the box takes the measured size, so equal boxes show that the empty text was
  // measured like the "i".
  empty.autoSize = true;
  TextSetup i = empty;
  i.text = "i";
  auto e = MakeText(empty, paper);
  auto measured = MakeText(i, paper);
  EXPECT_EQ(e->width, measured->width);
  EXPECT_EQ(e->height, measured->height);
  EXPECT_EQ(InkBounds(kest::test::DrawElement(*e, 400, 200, 1.0f)).width, 0);
  EXPECT_GT(InkBounds(kest::test::DrawElement(*measured, 400, 200, 1.0f)).width, 0);
}

TEST(DrawingText, AnAlignedSingleLineWiderThanItsBoxIsHidden) {
  TextSetup s;
  s.text = "A text far wider than its box";
  s.width = 100;
  // The background would leave ink even without glyphs, so a width of 0 below means that neither
  // was drawn.
  s.backColor = 0x00FF00;
  for (int32_t align : {1, 2}) {
    s.hAlign = align;
    EXPECT_EQ(InkBounds(Draw(s)).width, 0) << align;
  }
  s.hAlign = 0;
  EXPECT_GT(InkBounds(Draw(s)).width, 100);  // left aligned it runs over the box
  s.hAlign = 2;
  s.text = "Fits";
  const kest::gfx::Rect fits = InkBounds(Draw(s));
  EXPECT_GT(fits.width, 0);
  EXPECT_LE(fits.Right(), 20 + 100);
}

TEST(DrawingText, SingleLineShrinkSqueezesOnlyTextsWiderThanTheBox) {
  TextSetup narrow;
  narrow.text = "Hi";
  narrow.hAlign = 1;
  TextSetup narrowShrunk = narrow;
  narrowShrunk.shrink = true;
  EXPECT_EQ(InkBounds(Draw(narrow)), InkBounds(Draw(narrowShrunk)));  // alignment and natural width kept

  TextSetup wide;
  wide.text = "A text far wider than its box";
  wide.width = 150;
  wide.shrink = true;
  const kest::gfx::Rect ink = InkBounds(Draw(wide));
  EXPECT_GE(ink.x, 20);
  EXPECT_LE(ink.Right(), 20 + 150);
  EXPECT_GT(ink.width, 150 - 16);  // the outline with its bearings fills the box width
}

TEST(DrawingText, MultiLineShrinkNeverGoesBelowFivePixels) {
  TextSetup shrunk;
  shrunk.singleLine = false;
  shrunk.shrink = true;
  shrunk.text = "Many words that need several lines in a box this small";
  shrunk.width = 60;
  // The box is lower than the smallest font size, so the limit of 5 decides and not the box; the
  // result has to match a 5-unit font that is not shrunk.
  shrunk.height = 4;
  shrunk.em = 400;
  TextSetup atFive = shrunk;
  atFive.shrink = false;
  atFive.em = 5;
  EXPECT_EQ(InkBounds(Draw(shrunk)), InkBounds(Draw(atFive)));

  TextSetup fitting = shrunk;
  // Here the size is free to fall from 200 until the wrapped lines end within the box, at 20 +
  // 100, give or take a pixel.
  fitting.height = 100;
  fitting.em = 200;
  const kest::gfx::Rect ink = InkBounds(Draw(fitting));
  EXPECT_GT(ink.height, 10);
  EXPECT_LE(ink.Bottom(), 20 + 100 + 1);
}

TEST(DrawingText, MultiLineSqueezeMakesTheLongestLineFillTheBox) {
  TextSetup s;
  s.singleLine = false;
  s.shrink = true;
  s.squeeze = true;
  s.text = "A long line of text\nshort";
  s.width = 120;
  s.height = 120;
  const kest::gfx::Rect ink = InkBounds(Draw(s));
  EXPECT_EQ(InkRows(Draw(s)).size(), 2u);  // squeezed, not wrapped
  EXPECT_GE(ink.x, 20);
  EXPECT_LE(ink.Right(), 20 + 120);
  EXPECT_GT(ink.width, 120 - 16);

  // The background behind the squeezed lines spans the box width where the text is, not a box
  // width further right.
  s.x = 100;
  s.backColor = 0x00FF00;
  const kest::gfx::Bitmap drawn = Draw(s, 1.0f, 400, 200);
  const kest::gfx::Rect behind = InkBounds(drawn);
  EXPECT_NEAR(behind.x, 100, 2);
  EXPECT_NEAR(behind.Right(), 100 + 120, 2);
  // Green keeps its place when a COLORREF becomes an ARGB pixel, as only red and blue change
  // sides. The pixel lies just inside the left edge, ahead of the glyphs.
  EXPECT_EQ(drawn.GetPixel(102, behind.y + 1), 0xFF00FF00u);
}

TEST(DrawingText, LineSpacingScalesTheDistanceOfEachLineFromTheTop) {
  TextSetup s;
  s.singleLine = false;
  s.text = "AB\nAB\nAB";
  s.height = 190;
  s.width = 200;
  const auto bands = [&](int32_t spacing) {
    s.lineSpacing = spacing;
    // A bitmap of 500 rows leaves room for the lines that double spacing pushes down.
    return InkRows(Draw(s, 1.0f, 400, 500));
  };
  const auto normal = bands(0);
  ASSERT_EQ(normal.size(), 3u);
  const auto doubled = bands(200);
  ASSERT_EQ(doubled.size(), 3u);
  EXPECT_EQ(doubled[0], normal[0]);
  const int step = normal[1].first - normal[0].first;
  // The value is a percentage of each line's distance from the top: the second line moves from one
  // step to two, the third from two to four. The third may be off by 2 because rounding adds up.
  EXPECT_NEAR(doubled[1].first - doubled[0].first, 2 * step, 1);
  EXPECT_NEAR(doubled[2].first - doubled[0].first, 4 * step, 2);
  // 100 per cent is the natural distance and a negative value has no effect, so both must draw
  // what 0 draws.
  for (int32_t plain : {100, -5}) {
    s.lineSpacing = plain;
    s.lineSpacing = 0;
    const kest::gfx::Bitmap reference = Draw(s, 1.0f, 400, 500);
    s.lineSpacing = plain;
    const kest::gfx::Bitmap drawn = Draw(s, 1.0f, 400, 500);
    EXPECT_EQ(InkRows(drawn), InkRows(reference)) << plain;
    EXPECT_EQ(InkBounds(drawn), InkBounds(reference)) << plain;
  }
}

TEST(DrawingText, InvertedWithoutBackgroundIsWhiteTextOnTheTextColour) {
  TextSetup s;
  s.inverted = true;
  s.fillBox = true;
  s.textColor = 0xFF0000;  // blue as a COLORREF
  s.text = "III";
  const kest::gfx::Bitmap drawn = Draw(s);
  const kest::gfx::Rect ink = InkBounds(drawn);
  // With fillBox the background covers the whole box, from 20 over a width of 300, not just the
  // area behind the glyphs.
  EXPECT_EQ(ink.x, 20);
  EXPECT_EQ(ink.width, 300);
  EXPECT_EQ(drawn.GetPixel(22, 22), 0xFF0000FFu);
  // White glyphs are not ink to InkBounds, so they are counted as white pixels inside the coloured
  // box.
  int white = 0;
  for (int y = ink.y; y < ink.Bottom(); ++y)
    for (int x = ink.x; x < ink.Right(); ++x) white += drawn.GetPixel(x, y) == kOpaqueWhite ? 1 : 0;
  EXPECT_GT(white, 100);  // the glyphs
}

TEST(DrawingText, SetFontHeightRaisesToTwoMillimetresAndRefusesTheSameHeight) {
  orvane::DPaper paper;
  TextSetup s;
  auto label = MakeText(s, paper);
  EXPECT_TRUE(label->SetFontHeight(150));
  // 150 is raised to the minimum of 200 units, which is also why asking for 200 next is no change
  // and returns false.
  EXPECT_EQ(label->height, 200);
  EXPECT_GT(label->font.height, 100);  // the font follows the box height
  EXPECT_FALSE(label->SetFontHeight(200));
  s.singleLine = false;
  s.autoSize = true;
  auto multi = MakeText(s, paper);
  const int32_t before = multi->height;
  EXPECT_TRUE(multi->SetFontHeight(500));
  // For a multi-line text the call reports a change but leaves the height of the box as it was.
  EXPECT_EQ(multi->height, before);
}

TEST(DrawingText, FacesResolveThroughTheAliasTableAndAnUnknownFaceDrawsNoText) {
  TextSetup s;
  for (const std::u16string face : {u"Arial", u"宋体", u"Liberation Serif"}) {
    s.face = face;
    EXPECT_GT(InkBounds(Draw(s)).width, 40) << std::string(face.begin(), face.end());
  }
  s.face = u"No Such Face At All";
  // An unknown face gets no substitute font, in either text class.
  EXPECT_EQ(InkBounds(Draw(s)).width, 0);
  s.singleLine = false;
  EXPECT_EQ(InkBounds(Draw(s)).width, 0);
}

TEST(DrawingText, UnusableZoomOrBoxDrawsNothing) {
  TextSetup s;
  // A black background over the whole box would make any drawing visible, not only that of glyphs.
  s.backColor = 0;
  s.fillBox = true;
  for (float zoom : {0.0f, -1.0f}) EXPECT_EQ(InkBounds(Draw(s, zoom)).width, 0) << zoom;
  orvane::DPaper paper;
  auto label = MakeText(s, paper);
  // The width is taken away after layout, so it is the drawing itself that has to turn down the
  // empty box.
  label->width = 0;
  EXPECT_EQ(InkBounds(kest::test::DrawElement(*label, 400, 200, 1.0f)).width, 0);
}

TEST(DrawingText, AutoSizeBoxFollowsItsText) {
  orvane::DPaper paper;
  TextSetup s;
  s.autoSize = true;
  s.text = "Grown to fit";
  s.width = 10;
  s.height = 10;
  auto label = MakeText(s, paper);
  EXPECT_GT(label->width, 150);
  EXPECT_GT(label->height, 40);
  const kest::gfx::Rect ink = InkBounds(kest::test::DrawElement(*label, 400, 200, 1.0f));
  EXPECT_GE(ink.x, 20);
  EXPECT_LE(ink.Right(), 20 + label->width);
  EXPECT_LE(ink.Bottom(), 20 + label->height);
  // The centre of the grown box lies more than 75 units right of x = 20, outside the original
  // width of 10, so the hit test must use the new size.
  EXPECT_TRUE(label->HitTest({20 + label->width / 2, 20 + label->height / 2}));
}

}  // namespace
