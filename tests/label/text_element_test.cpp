#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "label/element/font_block.h"
#include "tests/label/text_element_fixture.h"
#include "tests/platform/gfx_test_util.h"

namespace kest::test {
namespace {

using gfx::Bitmap;
using gfx::Rect;
using gfx::testing::CountDark;
using gfx::testing::DarkBounds;
using gfx::testing::IsDark;

// Tops of the bands of rows that hold ink, separated by blank rows: one band a line of text.
std::vector<int> InkBandTops(const Bitmap& b) {
  std::vector<int> tops;
  bool inBand = false;
  for (int y = 0; y < b.Height(); ++y) {
    bool ink = false;
    for (int x = 0; x < b.Width() && !ink; ++x) ink = IsDark(b, x, y);
    if (ink && !inBand) tops.push_back(y);
    inBand = ink;
  }
  return tops;
}

int InkBands(const Bitmap& b) { return static_cast<int>(InkBandTops(b).size()); }

int SecondBandTop(const Bitmap& b) {
  const std::vector<int> tops = InkBandTops(b);
  return tops.size() >= 2 ? tops[1] : -1;
}

bool SameBitmap(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
  return true;
}

bool Inside(const Rect& inner, int left, int top, int right, int bottom) {
  return inner.x >= left && inner.y >= top && inner.Right() <= right && inner.Bottom() <= bottom;
}

TEST(TextElement, ReadsTheRecord) {
  LfxFont font;
  font.height = 500;
  font.width = 5000;
  font.weight = 700;
  font.italic = 1;
  LfxRecord record = LfxRecord::Make(lfx_code::kText);
  record.Box(127, 254, 2540, 1270).Rotation(450).Font(font).DataSource("名称");
  for (size_t offset : {1, 2, 3, 4, 7, 8, 9, 11}) record.U8(offset, static_cast<uint8_t>(offset));
  record.I32(32, 0x0000FF).I32(36, -1).I32(40, 1).I32(44, 2).I32(48, 150).I32(52, 3);
  const std::vector<uint8_t> bytes = record.Bytes();
  const orvane::KLabel label(203, bytes.data(), bytes.size());

  EXPECT_EQ(label.GetKind(), orvane::kKindLabel);
  EXPECT_TRUE(label.IsEnabled());
  EXPECT_EQ(label.x, 13);
  EXPECT_EQ(label.y, 25);
  EXPECT_EQ(label.width, 254);
  EXPECT_EQ(label.fontHeight, 50);
  EXPECT_EQ(label.xDots, 10);  // 10.15
  EXPECT_EQ(label.yDots, 20);
  EXPECT_EQ(label.widthDots, 203);
  EXPECT_EQ(label.heightDots, 102);  // 101.5
  EXPECT_EQ(label.rotation, 90);
  EXPECT_EQ(label.reverse, 1);
  EXPECT_EQ(label.freeText, 2);
  EXPECT_EQ(label.singleLine, 3);
  EXPECT_EQ(label.backgroundCoversBox, 4);
  EXPECT_EQ(label.shrinkToFit, 7);
  EXPECT_EQ(label.keyField, 8);
  EXPECT_EQ(label.formatType, 9);
  EXPECT_EQ(label.compress, 11);
  EXPECT_EQ(label.textColor, 0xFF);
  EXPECT_EQ(label.backgroundColor, -1);
  EXPECT_EQ(label.horizontalAlignment, 1);
  EXPECT_EQ(label.verticalAlignment, 2);
  EXPECT_EQ(label.lineSpacing, 150);
  EXPECT_EQ(label.charsPerLine, 3);
  EXPECT_EQ(label.font.height, 40);  // 39.96 dots
  EXPECT_EQ(label.font.width, 5000);
  EXPECT_EQ(orvane::GetFontStyle(label.font), orvane::kFontStyleBold | orvane::kFontStyleItalic);
  EXPECT_EQ(label.font.FaceName(), u"Arial");
  EXPECT_EQ(label.dataSourceName, u"名称");
  EXPECT_TRUE(label.displayText.empty());
  EXPECT_TRUE(label.defaultText.empty());
  EXPECT_TRUE(label.formatText.empty());

  orvane::KRect dots, design;
  label.GetDotBounds(dots);
  label.GetBounds(design);
  EXPECT_EQ(dots, (orvane::KRect{10, 20, 213, 122}));
  EXPECT_EQ(design, (orvane::KRect{13, 25, 267, 152}));
}

TEST(TextElement, OffsetMovesOnlyTheDots) {
  auto label = MakeText(TextSetup{});
  label->Offset(5, -7);
  orvane::KRect dots, design;
  label->GetDotBounds(dots);
  label->GetBounds(design);
  EXPECT_EQ(dots, (orvane::KRect{25, 13, 325, 133}));
  EXPECT_EQ(design.left, label->x);
  label->Offset(-5, 7);
  EXPECT_EQ(label->xDots, 20);
}

TEST(TextElement, ShortRecordReadsAsZero) {
  const uint8_t enabled[1] = {1};
  const orvane::KLabel label(203, enabled, 1);
  EXPECT_TRUE(label.IsEnabled());
  EXPECT_EQ(label.widthDots, 0);
  EXPECT_TRUE(label.dataSourceName.empty());
}

TEST(TextElement, SingleLineAlignments) {
  TextSetup setup;
  setup.singleLine = true;
  setup.text = u"Ab";
  const Rect left = DarkBounds(DrawText(setup));
  setup.horizontal = 1;
  const Rect centre = DarkBounds(DrawText(setup));
  setup.horizontal = 2;
  const Rect right = DarkBounds(DrawText(setup));
  ASSERT_GT(left.width, 0);
  // The line keeps a sixth of the em free on each side.
  EXPECT_NEAR(left.x, 20 + 40 / 6, 4);
  EXPECT_NEAR(centre.x + centre.width / 2.0, 20 + 150, 3);
  EXPECT_NEAR(right.Right(), 320 - 40 / 6, 4);
  for (const Rect& r : {left, centre, right}) EXPECT_TRUE(Inside(r, 20, 20, 320, 140));
  EXPECT_EQ(left.width, right.width);
}

TEST(TextElement, SeveralLinesAlignVertically) {
  TextSetup setup;
  setup.text = u"Ab\nCd";
  const Rect top = DarkBounds(DrawText(setup));
  setup.vertical = 1;
  const Rect middle = DarkBounds(DrawText(setup));
  setup.vertical = 2;
  const Rect bottom = DarkBounds(DrawText(setup));
  EXPECT_LT(top.y, 20 + 15);
  EXPECT_NEAR(middle.y + middle.height / 2.0, 20 + 60, 6);
  EXPECT_GT(bottom.Bottom(), 140 - 15);
  EXPECT_LE(bottom.Bottom(), 140);
  EXPECT_EQ(InkBands(DrawText(setup)), 2);
}

TEST(TextElement, WrapsWordsAtTheBoxWidth) {
  TextSetup setup;
  setup.width = 160;
  setup.height = 300;
  setup.text = u"alpha beta gamma delta";
  const Bitmap drawn = DrawText(setup);
  EXPECT_GE(InkBands(drawn), 3);
  EXPECT_TRUE(Inside(DarkBounds(drawn), 20, 20, 180, 320));
  setup.singleLine = true;
  EXPECT_EQ(InkBands(DrawText(setup)), 1);
}

TEST(TextElement, CharactersPerLineBreakTheText) {
  TextSetup setup;
  setup.height = 300;
  setup.text = u"ABCDEFG";
  setup.charsPerLine = 3;
  const Bitmap three = DrawText(setup);
  EXPECT_EQ(InkBands(three), 3);
  // The last line holds one letter: its ink is narrower than the first line's.
  setup.text = u"G";
  setup.charsPerLine = 0;
  const Rect single = DarkBounds(DrawText(setup));
  const Rect all = DarkBounds(three);
  EXPECT_GT(all.width, 2 * single.width);
}

TEST(TextElement, LineSpacingScalesTheDistanceFromTheTop) {
  TextSetup setup;
  setup.height = 400;
  setup.text = u"AB\nCD";
  const Bitmap own = DrawText(setup);
  setup.lineSpacing = 100;
  EXPECT_TRUE(SameBitmap(own, DrawText(setup)));
  setup.lineSpacing = 200;
  const Bitmap doubled = DrawText(setup);
  const int lineTop = DarkBounds(own).y - 20;
  const int secondAtOwn = SecondBandTop(own) - 20;
  const int secondAtDouble = SecondBandTop(doubled) - 20;
  ASSERT_GT(secondAtOwn, 0);
  // Each glyph's cell top moves from t to 2t; the ink of line two lies one cell top further down.
  EXPECT_NEAR(secondAtDouble - secondAtOwn, secondAtOwn - lineTop, 3);
  EXPECT_EQ(DarkBounds(doubled).x, DarkBounds(own).x);
  EXPECT_EQ(InkBands(doubled), 2);
}

// Only the lines that fit in the box are laid out: a long text draws as its first part does, and
// the layout stops once the rest shows nowhere.
TEST(TextElement, LineSpacingDrawsOnlyWhatFitsInTheBox) {
  std::u16string words, lines;
  for (int i = 0; i < 3000; ++i) words += u"ab cd ";
  for (int i = 0; i < 6000; ++i) lines += u"A\n";
  for (const std::u16string& text : {words, lines}) {
    TextSetup setup;
    setup.lineSpacing = 150;
    setup.text = text;
    const Bitmap whole = DrawText(setup);
    setup.text = text.substr(0, 600);
    EXPECT_TRUE(SameBitmap(whole, DrawText(setup)));
    EXPECT_GT(CountDark(whole), 0);
  }
}

TEST(TextElement, LineSpacingDropsUnpairedSurrogates) {
  TextSetup setup;
  setup.lineSpacing = 150;
  setup.text = std::u16string(u"AB") + char16_t(0xD800);
  EXPECT_EQ(CountDark(DrawText(setup)), 0);
  setup.text = u"A\U0001F600B";
  EXPECT_GT(CountDark(DrawText(setup)), 0);
}

TEST(TextElement, ShrinkUsesASmallerFontUntilTheTextFits) {
  TextSetup setup;
  setup.width = 200;
  setup.height = 60;
  setup.shrink = true;
  setup.text = u"one two three four five six";
  const Rect shrunk = DarkBounds(DrawText(setup));
  EXPECT_TRUE(Inside(shrunk, 20, 20, 220, 80));
  setup.shrink = false;
  const Bitmap clipped = DrawText(setup);
  // Without shrinking the second line starts inside the box and runs out of it.
  EXPECT_GT(DarkBounds(clipped).Bottom(), 80);
  EXPECT_GT(shrunk.width, 150);
}

TEST(TextElement, ShrinkStopsAtFiveDots) {
  TextSetup setup;
  setup.width = 40;
  setup.height = 3;
  setup.em = 8;
  setup.shrink = true;
  setup.text = u"WWWWWW WWWWWW WWWWWW";
  auto label = MakeText(setup);
  const Bitmap drawn = DrawOnWhite(*label, 700, 500, false);
  // At em 5 the first line still shows: its ink is below 5 dots tall and starts at the box top.
  const Rect ink = DarkBounds(drawn);
  ASSERT_GT(ink.width, 0);
  EXPECT_LE(ink.height, 5);
  EXPECT_GE(ink.y, 20);
}

// A text that does not fit even at five dots is drawn at five dots, as one of that size is.
TEST(TextElement, ShrinkOfATextThatFitsAtNoSizeDrawsAtFiveDots) {
  TextSetup setup;
  setup.shrink = true;
  for (int i = 0; i < 3000; ++i) setup.text += u"ab cd ";
  setup.em = 40;
  const Bitmap fromLarge = DrawText(setup);
  setup.em = 5;
  EXPECT_TRUE(SameBitmap(fromLarge, DrawText(setup)));
  EXPECT_GT(CountDark(fromLarge), 0);
}

// A template's font may be far larger than any box (the text engine takes up to 1e6 dots): shrinking
// it one dot per measurement took minutes per element, so the search must end quickly and still land
// on about the largest size that fits.
TEST(TextElement, ShrinkFromAHugeFontEndsQuicklyWithAFittingSize) {
  TextSetup setup;
  setup.shrink = true;
  setup.text = u"Ab";
  auto label = MakeText(setup);
  label->font.height = 1'000'000;
  const auto start = std::chrono::steady_clock::now();
  const Bitmap drawn = DrawOnWhite(*label, 700, 500, false);
  std::string svg;
  label->WriteSvg(svg);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  const Rect ink = DarkBounds(drawn);
  ASSERT_GT(ink.width, 0);
  EXPECT_TRUE(Inside(ink, 20, 20, 320, 140));
  EXPECT_GT(ink.height, 60);  // the box is 120 dots high
  EXPECT_NE(svg.find("<path d=\""), std::string::npos);
}

TEST(TextElement, ShrinkKeepsTheOwnSizeAndCentresWhenItFits) {
  TextSetup setup;
  setup.shrink = true;
  setup.vertical = 1;
  setup.backgroundColor = 0x00FF00;  // green behind the text
  setup.text = u"Ab";
  const Bitmap drawn = DrawText(setup);
  TextSetup plain = setup;
  plain.shrink = false;
  EXPECT_TRUE(SameBitmap(drawn, DrawText(plain)));
  // The green rectangle is centred vertically in the box as the text is.
  int greenTop = -1, greenBottom = -1;
  for (int y = 0; y < drawn.Height(); ++y)
    if (drawn.GetPixel(22, y) == 0xFF00FF00u) {
      if (greenTop < 0) greenTop = y;
      greenBottom = y;
    }
  ASSERT_GE(greenTop, 0);
  EXPECT_NEAR((greenTop + greenBottom + 1) / 2.0, 20 + 60, 2);
}

TEST(TextElement, CompressionSqueezesOneLineIntoTheBox) {
  TextSetup setup;
  setup.width = 120;
  setup.singleLine = true;
  setup.horizontal = 1;
  setup.text = u"A long single line";
  setup.backgroundColor = 0x00FFFF;
  // Centred and wider than the box: nothing at all, not even the background.
  EXPECT_EQ(CountDark(DrawText(setup)), 0);
  EXPECT_EQ(DrawText(setup).GetPixel(25, 25), gfx::kOpaqueWhite);
  setup.shrink = true;
  const Bitmap compressed = DrawText(setup);
  const Rect ink = DarkBounds(compressed);
  EXPECT_TRUE(Inside(ink, 20, 20, 140, 140));
  EXPECT_GT(ink.width, 100);
  // The whole box gets the background.
  EXPECT_EQ(compressed.GetPixel(21, 138), 0xFFFFFF00u);
  EXPECT_EQ(compressed.GetPixel(141, 60), gfx::kOpaqueWhite);
}

TEST(TextElement, CompressionOfSeveralLines) {
  TextSetup setup;
  setup.width = 120;
  setup.shrink = true;
  setup.compress = true;
  setup.text = u"A long line of text";
  const Rect squeezed = DarkBounds(DrawText(setup));
  EXPECT_TRUE(Inside(squeezed, 20, 20, 140, 140));
  EXPECT_GT(squeezed.width, 90);
  EXPECT_EQ(InkBands(DrawText(setup)), 1);
  setup.text = u"Ab";  // fits: laid out at its own width
  setup.horizontal = 2;
  EXPECT_NEAR(DarkBounds(DrawText(setup)).Right(), 140 - 40 / 6, 4);
}

TEST(TextElement, WidthScaleHalvesTheGlyphs) {
  TextSetup setup;
  setup.singleLine = true;
  setup.horizontal = 2;
  setup.text = u"WWW";
  const Rect full = DarkBounds(DrawText(setup));
  setup.fontWidth = 5000;
  const Rect half = DarkBounds(DrawText(setup));
  EXPECT_NEAR(half.width, full.width / 2.0, 2);
  // Laid out in twice the box width, the line still ends at the box's right padding.
  EXPECT_NEAR(half.Right(), 320 - 40 / 12.0, 3);
  setup.fontWidth = 10000;
  EXPECT_TRUE(SameBitmap(DrawText(setup), [&] {
    TextSetup zero = setup;
    zero.fontWidth = 0;
    return DrawText(zero);
  }()));
}

TEST(TextElement, RotationsTurnAboutTheBoxCorner) {
  TextSetup setup;
  setup.x = 300;
  setup.y = 200;
  setup.width = 160;
  setup.height = 60;
  setup.text = u"Ab";
  const Rect upright = DarkBounds(DrawText(setup, false, 700, 500));
  struct Case {
    int32_t rotation;
    int left, top, right, bottom;  // where the turned box lies
  };
  const Case cases[] = {
      {90, 300 - 60, 200, 300, 200 + 160},
      {180, 300 - 160, 200 - 60, 300, 200},
      {270, 300, 200 - 160, 300 + 60, 200},
      {-90, 300, 200 - 160, 300 + 60, 200},
      {450, 300 - 60, 200, 300, 200 + 160},
  };
  for (const Case& c : cases) {
    setup.rotation = c.rotation;
    const Rect ink = DarkBounds(DrawText(setup, false, 700, 500));
    ASSERT_GT(ink.width, 0) << c.rotation;
    EXPECT_TRUE(Inside(ink, c.left, c.top, c.right, c.bottom)) << c.rotation;
    const bool quarter = c.rotation == 90 || c.rotation == 270 || c.rotation == 450 || c.rotation == -90;
    EXPECT_NEAR(ink.width, quarter ? upright.height : upright.width, 2) << c.rotation;
  }
}

TEST(TextElement, ColoursAndReverse) {
  TextSetup setup;
  setup.singleLine = true;
  setup.text = u"II";
  setup.textColor = 0x0000FF;  // red
  const Bitmap red = DrawText(setup);
  const Rect ink = DarkBounds(DrawText(setup, true));
  ASSERT_GT(ink.width, 0);
  const int cx = ink.x + 2, cy = ink.y + ink.height / 2;
  EXPECT_EQ(red.GetPixel(cx, cy), 0xFFFF0000u);
  EXPECT_EQ(DrawText(setup, true).GetPixel(cx, cy), gfx::kOpaqueBlack);

  // Reverse with no background: white glyphs on the text colour.
  setup.reverse = true;
  const Bitmap reversed = DrawText(setup);
  EXPECT_EQ(reversed.GetPixel(cx, cy), gfx::kOpaqueWhite);
  // The background runs from the ink's left over the box height.
  EXPECT_EQ(reversed.GetPixel(ink.x + 1, 21), 0xFFFF0000u);
  EXPECT_EQ(reversed.GetPixel(ink.x - 2, cy), gfx::kOpaqueWhite);
  EXPECT_EQ(reversed.GetPixel(ink.x + 1, 19), gfx::kOpaqueWhite);

  // Mono reverse: white on black; the background covers the box when asked.
  const Bitmap mono = DrawText(setup, true);
  EXPECT_EQ(mono.GetPixel(cx, cy), gfx::kOpaqueWhite);
  EXPECT_EQ(mono.GetPixel(ink.x + 1, 21), gfx::kOpaqueBlack);
  EXPECT_EQ(mono.GetPixel(318, 138), gfx::kOpaqueWhite);
  setup.coversBox = true;
  EXPECT_EQ(DrawText(setup, true).GetPixel(318, 138), gfx::kOpaqueBlack);
}

TEST(TextElement, FreeTextIgnoresTheBox) {
  TextSetup setup;
  setup.width = 30;
  setup.height = 10;
  setup.freeText = true;
  setup.text = u"Free text\nline two";
  const Bitmap drawn = DrawText(setup);
  EXPECT_EQ(InkBands(drawn), 2);
  EXPECT_GT(DarkBounds(drawn).width, 100);
  setup.singleLine = true;
  setup.text = u"Free single line";
  const Rect single = DarkBounds(DrawText(setup));
  EXPECT_GT(single.width, 150);
  EXPECT_NEAR(single.x, 20 + 40 / 6, 4);
}

TEST(TextElement, EmptyTextDrawsNothing) {
  TextSetup setup;
  setup.text = u"";
  setup.backgroundColor = 0x00FF00;
  setup.coversBox = true;
  EXPECT_EQ(DrawText(setup).GetPixel(40, 40), gfx::kOpaqueWhite);
}

TEST(TextElement, MissingFaceDrawsNoGlyphs) {
  TextSetup setup;
  setup.face = u"No Such Face 123";
  EXPECT_EQ(CountDark(DrawText(setup)), 0);
}

}  // namespace
}  // namespace kest::test
