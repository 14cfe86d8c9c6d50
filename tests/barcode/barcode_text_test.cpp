// Human-readable text: the four positions, the five alignments, horizontal scale and the bounds.

#include <gtest/gtest.h>

#include <cstdint>

#include "barcode/text/barcode_text.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/string_format.h"
#include "tests/barcode/path_test_util.h"

namespace {

using BarcodeLib::AddBarcodeText;
using BarcodeLib::BarcodePathEx;
using kest::gfx::RectF;

// These repeat the nominal box set up by Bars, so expected positions can be written relative to
// its edges.
constexpr float kW = 200;
constexpr float kH = 50;
constexpr float kFontSize = 24;

// A nominal 200 x 50 box with one bar, as a builder leaves it before the text.
void Bars(BarcodePathEx& path) {
  path.AddBar({0, 0, 200, 50});
  path.width = 200;
  path.height = 50;
  path.bounds = {0, 0, 200, 50};
}

// Position 1 is above, 2 below, 3 left and 4 right. Alignment 0 is start, 1 end, 2 centre, 3
// spread and 4 per character. The segment list is left empty here, so per-character placement
// above or below the bars needs a direct call instead.
RectF Place(const std::u16string& text, uint8_t position, uint8_t alignment, float offsetX, float offsetY,
            int fontWidth = 0, BarcodePathEx* out = nullptr) {
  BarcodePathEx local;
  // A caller that wants more than the text bounds passes its own path, which is filled in place;
  // otherwise a local one is used and dropped.
  BarcodePathEx& path = out != nullptr ? *out : local;
  Bars(path);
  EXPECT_TRUE(AddBarcodeText({}, 0, path, text, position, alignment, offsetX, offsetY, kFontSize,
                             path_test::TestFont(fontWidth), true));
  return path.text.GetBounds();
}

constexpr float kTol = 1e-3f;

// The vertical offset adds to the gap of 2 and pushes the text away from the bars on either side:
// below, the top is 50 + 2 + 3 = 55; above, the bottom is -(2 + 4) = -6.
TEST(AddBarcodeText, AboveAndBelowKeepTwoUnitsFromTheBars) {
  RectF t = Place(u"12345", 2, 0, 0, 0);
  EXPECT_NEAR(t.y, kH + 2, kTol);
  EXPECT_NEAR(t.x, 0, kTol);
  t = Place(u"12345", 2, 0, 7, 3);
  EXPECT_NEAR(t.y, kH + 5, kTol);
  EXPECT_NEAR(t.x, 7, kTol);
  t = Place(u"12345", 1, 0, 0, 0);
  EXPECT_NEAR(t.Bottom(), -2, kTol);
  t = Place(u"12345", 1, 0, 0, 4);
  EXPECT_NEAR(t.Bottom(), -6, kTol);
}

// The horizontal offset works inward from the aligned edge. With 5, start gives x = 5, end gives a
// right edge of 195 and centre moves the middle from 100 to 105.
TEST(AddBarcodeText, HorizontalAlignmentsAboveOrBelow) {
  RectF t = Place(u"ABC", 2, 1, 5, 0);
  EXPECT_NEAR(t.Right(), kW - 5, kTol) << "end";
  t = Place(u"ABC", 2, 2, 5, 0);
  EXPECT_NEAR(t.x + t.width / 2, kW / 2 + 5, kTol) << "centre";
  t = Place(u"ABC", 2, 7, 5, 0);
  EXPECT_NEAR(t.x, 5, kTol) << "an unknown alignment starts";
}

// Beside the bars the offsets swap roles: x widens the gap (200 + 2 + 5 = 207 on the right, -7 on
// the left) and y shifts along the bar height. End puts the bottom at 50 - 3 = 47, centre puts the
// middle at 28.
TEST(AddBarcodeText, LeftAndRightWithTheirVerticalAlignments) {
  RectF t = Place(u"ABC", 4, 0, 5, 0);
  EXPECT_NEAR(t.x, kW + 7, kTol);
  EXPECT_NEAR(t.y, 0, kTol);
  t = Place(u"ABC", 3, 0, 5, 0);
  EXPECT_NEAR(t.Right(), -7, kTol);
  t = Place(u"ABC", 4, 1, 0, 3);
  EXPECT_NEAR(t.Bottom(), kH - 3, kTol) << "end";
  t = Place(u"ABC", 3, 2, 0, 3);
  EXPECT_NEAR(t.y + t.height / 2, kH / 2 + 3, kTol) << "centre";
  // Per-character alignment succeeds here without segments, since beside the bars it is treated as
  // start alignment.
  for (uint8_t alignment : {3, 4}) {
    t = Place(u"ABC", 4, alignment, 0, 6);
    EXPECT_NEAR(t.y, 6, kTol) << "spread and per character sit at the top";
    EXPECT_NEAR(t.x, kW + 2, kTol);
  }
}

// The font width counts in ten-thousandths, so 5000 halves the width and leaves the height alone.
// Zero, 10000 and negative values all mean no scaling.
TEST(AddBarcodeText, FontWidthScalesHorizontally) {
  const RectF plain = Place(u"WIDE", 2, 0, 0, 0, 0);
  const RectF half = Place(u"WIDE", 2, 0, 0, 0, 5000);
  EXPECT_NEAR(half.width, plain.width / 2, 0.01);
  EXPECT_NEAR(half.height, plain.height, kTol);
  BarcodePathEx unscaled;
  Place(u"WIDE", 2, 0, 0, 0, 0, &unscaled);
  // Comparing points rather than bounds shows that these widths leave the outline itself
  // unchanged.
  for (int width : {10000, -3}) {
    BarcodePathEx other;
    Place(u"WIDE", 2, 0, 0, 0, width, &other);
    EXPECT_TRUE(path_test::SamePoints(other.text, unscaled.text)) << width;
  }
}

TEST(AddBarcodeText, SpreadPutsTheFirstAndLastGlyphOnTheEdges) {
  BarcodePathEx path;
  const RectF t = Place(u"12", 2, 3, 9, 0, 0, &path);
  EXPECT_NEAR(t.x, 0, kTol) << "textOffsetX is not used";
  EXPECT_NEAR(t.Right(), kW, kTol);
  EXPECT_NEAR(t.y, kH + 2, 0.5) << "the tallest glyph on the anchor line";
  // Only points in the left half are measured, which picks out the first glyph. It must end before
  // x = 50, so the glyph was moved to the edge and not stretched across the box.
  const RectF one = path_test::BoundsOfPointsIn(path.text, -1, kW / 2);
  EXPECT_LT(one.Right(), kW / 4);

  // A lone character has no gaps to share out, so spread falls back to centring.
  BarcodePathEx spread, centred;
  Place(u"7", 2, 3, 3, 0, 0, &spread);
  Place(u"7", 2, 2, 3, 0, 0, &centred);
  EXPECT_TRUE(path_test::SamePoints(spread.text, centred.text)) << "one character spreads as centred";
}

TEST(AddBarcodeText, PerCharacterFollowsTheSegments) {
  BarcodePathEx path;
  Bars(path);
  // Each segment start is scaled by box width over segment count: 0, 10 and 20 of 30 land at 0,
  // 66.67 and 133.33. The horizontal offset of 50 has no effect.
  ASSERT_TRUE(AddBarcodeText({0, 10, 20}, 30, path, u"ABC", 2, 4, 50, 0, kFontSize, path_test::TestFont(), true));
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i) * kW / 3;
    // The window is shifted left by 0.01 so that a glyph whose edge lands a rounding error before
    // its segment start is still counted in its own window.
    EXPECT_NEAR(path_test::BoundsOfPointsIn(path.text, x - 0.01f, x + kW / 3 - 0.01f).x, x, kTol) << i;
  }
  EXPECT_NEAR(path.bounds.Bottom(), path.text.GetBounds().Bottom(), kTol);

  // Two segments for three characters cannot be matched up, and a segment count of 0 gives no
  // scale to divide by. Both are refused with the text and the bounds left as they were.
  for (const auto& [segments, count] : {std::pair{std::vector<int>{0, 10}, 30}, std::pair{std::vector<int>{0, 1, 2}, 0}}) {
    BarcodePathEx refused;
    Bars(refused);
    EXPECT_FALSE(AddBarcodeText(segments, count, refused, u"ABC", 2, 4, 0, 0, kFontSize, path_test::TestFont(),
                                true));
    EXPECT_TRUE(refused.text.IsEmpty());
    EXPECT_EQ(refused.bounds, (RectF{0, 0, kW, kH}));
  }
}

// The outline of text alone from the origin, scaled as a font width scales it.
kest::gfx::Path FreshOutline(std::u16string_view text, const BarcodeLib::BarcodeFont& font) {
  kest::gfx::Path outline;
  outline.AddString(text, kest::gfx::FontFamily(font.faceName), font.style, kFontSize, RectF{},
                    kest::gfx::StringFormat(kest::gfx::string_format_flags::kNoWrap));
  // Scaling comes after layout and only along x, so it changes the glyph widths and the distances
  // between them alike.
  outline.Scale(font.HorizontalScale(), 1.0f);
  return outline;
}

TEST(AddBarcodeText, PlacedOutlinesAreTheFreshOutlinesMovedByTheirFreshBounds) {
  // Start alignment moves the whole text to (offset x, below the bars); per-character alignment moves
  // each character's left edge to its segment. Every point is checked within the rounding of glyphs
  // placed by a matrix.
  const std::u16string text = u"K7é中";
  for (const std::u16string face : {u"Arial", u"SimSun"})
    for (int width : {0, 5000, 10000, 12345}) {
      const BarcodeLib::BarcodeFont font{face, 0, width};
      const RectF whole = FreshOutline(text, font).GetBounds();
      // The top belongs at 50 + 2 + 3 = 55. The shift is measured from the top of the whole text
      // and used for each character too; taking each character's own top would break the common
      // baseline.
      const float dy = kH + 3 + 2 - whole.y;
      for (uint8_t alignment : {0, 4}) {
        BarcodePathEx path;
        Bars(path);
        ASSERT_TRUE(AddBarcodeText({0, 10, 20, 25}, 30, path, text, 2, alignment, 1.5f, 3, kFontSize, font, true));
        kest::gfx::Path want;
        if (alignment == 0) {
          want = FreshOutline(text, font);
          want.Translate(1.5f - whole.x, dy);
        } else {
          const int segments[] = {0, 10, 20, 25};
          for (size_t i = 0; i < text.size(); ++i) {
            kest::gfx::Path character = FreshOutline(std::u16string_view(text).substr(i, 1), font);
            // Each character is laid out alone and its own left bound subtracted, so its ink, and
            // not its layout origin, starts at the segment.
            character.Translate(static_cast<float>(segments[i]) * kW / 30 - character.GetBounds().x, dy);
            want.AddPath(character);
          }
        }
        // The counts must agree before the loop indexes both paths by the same number.
        ASSERT_EQ(path.text.PointCount(), want.PointCount()) << width << " " << int(alignment);
        for (int i = 0; i < want.PointCount(); ++i) {
          const kest::gfx::PointF got = path.text.GetPoint(i), wanted = want.GetPoint(i);
          ASSERT_NEAR(got.x, wanted.x, 1e-3) << width << " " << int(alignment) << " point " << i;
          ASSERT_NEAR(got.y, wanted.y, 1e-3) << width << " " << int(alignment) << " point " << i;
          ASSERT_EQ(path.text.GetType(i), want.GetType(i));
        }
      }
    }
}

TEST(AddBarcodeText, MultiLineTextIsCentredLineByLine) {
  BarcodePathEx path;
  const RectF t = Place(u"1\n2222", 2, 2, 0, 0, 0, &path);
  // The middle of the text's height separates the two lines, so each point can be assigned to a
  // line by its y alone.
  const float split = t.y + t.height / 2;
  float minTop = 1e9f, maxTop = -1e9f, minBottom = 1e9f, maxBottom = -1e9f;
  for (const kest::gfx::PointF& p : path.text.Points()) {
    if (p.y < split) minTop = std::min(minTop, p.x), maxTop = std::max(maxTop, p.x);
    else minBottom = std::min(minBottom, p.x), maxBottom = std::max(maxBottom, p.x);
  }
  EXPECT_NEAR((minTop + maxTop) / 2, kW / 2, 1.0);
  EXPECT_NEAR((minBottom + maxBottom) / 2, kW / 2, 1.0);
  // One digit against four: the first line must be clearly narrower, which rules out both lines
  // sharing one extent.
  EXPECT_LT(maxTop - minTop, (maxBottom - minBottom) / 2);
}

TEST(AddBarcodeText, BoundsGrowToHoldTheText) {
  BarcodePathEx path;
  // Text on the left reaches negative x, so the bounds grow to that side while their right edge
  // stays at 200.
  const RectF t = Place(u"Bounds", 3, 0, 4, 0, 0, &path);
  EXPECT_NEAR(path.bounds.x, t.x, kTol);
  EXPECT_NEAR(path.bounds.Right(), kW, kTol);
  EXPECT_NEAR(path.bounds.Bottom(), std::max(kH, t.Bottom()), kTol);
  // The base path must hold the text as well as the bars, since it is kept alongside the two
  // separate paths.
  EXPECT_EQ(path.path.PointCount(), path.bars.PointCount() + path.text.PointCount());
}

TEST(AddBarcodeText, NothingToPlace) {
  // Empty text and positions outside 1 to 4 count as success with nothing drawn, unlike the
  // mismatched segments, which return false.
  for (const auto& [text, position] : {std::pair{u"", 2}, std::pair{u"X", 0}, std::pair{u"X", 5}}) {
    BarcodePathEx path;
    Bars(path);
    EXPECT_TRUE(AddBarcodeText({}, 0, path, text, static_cast<uint8_t>(position), 0, 0, 0, kFontSize,
                               path_test::TestFont(), true));
    EXPECT_TRUE(path.text.IsEmpty());
    EXPECT_EQ(path.bounds, (RectF{0, 0, kW, kH}));
  }
}

TEST(AddBarcodeText, AnAbsurdFontSizeDrawsNothing) {
  BarcodePathEx path;
  Bars(path);
  // An oversized font is no refusal either: the call returns true and adds no outline.
  EXPECT_TRUE(AddBarcodeText({}, 0, path, u"X", 2, 0, 0, 0, 1e9f, path_test::TestFont(), true));
  EXPECT_TRUE(path.text.IsEmpty());
}

TEST(AddBarcodeText, AMissingFaceDrawsNothingButTheBoundsReachTheAnchor) {
  BarcodePathEx path;
  Bars(path);
  EXPECT_TRUE(AddBarcodeText({}, 0, path, u"X", 2, 2, 0, 10, kFontSize,
                             BarcodeLib::BarcodeFont{u"No Such Face Anywhere", 0, 0}, true));
  EXPECT_TRUE(path.text.IsEmpty());
  // The anchor lies at 50 + 2 + 10 = 62, and the bounds extend to it although there is no glyph
  // there.
  EXPECT_NEAR(path.bounds.Bottom(), kH + 12, kTol);
}

}  // namespace
