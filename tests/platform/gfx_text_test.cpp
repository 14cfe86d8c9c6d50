/*
 * Lays out text as path outlines and as measured rectangles and checks both against numbers worked
 * out from the font's design units. Outline and Measure wrap the two routes with the same family
 * and default size, so a test can compare what is drawn with what is measured. Later tests cover
 * character ranges, text direction, styles, fallback faces, use from several threads and the reuse
 * of laid-out text. Layout rectangles of zero size appear throughout: they set no limit and serve
 * as an anchor point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <thread>

#include "gfx_test_util.h"
#include "platform/gfx/font.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/path.h"
#include "platform/gfx/text_measure.h"

namespace kest::gfx {
namespace {

// Liberation Sans (Arial metrics) in design units of 2048 to the em, read from its hmtx and glyf tables.
constexpr float kEm = 100;
constexpr double kUnit = kEm / 2048.0;
constexpr double kAdvanceH = 1479 * kUnit;
constexpr double kAscent = 1854 * kUnit;
constexpr double kLine = 2355 * kUnit;
// Layout pads the text by a sixth of an em on each side, so a measured width is the advances plus
// em / 3.
constexpr double kPad = kEm / 6.0;

const FontFamily& Sans() {
  static const FontFamily family(u"Arial");
  return family;
}

// A failed AddString is recorded but does not end the test; the caller still gets the path as it
// stands. The winding mode matters only to tests that fill it.
Path Outline(std::u16string_view text, const RectF& layout, const StringFormat& format = StringFormat(),
             int style = font_style::kRegular, float em = kEm) {
  Path p(FillMode::Winding);
  EXPECT_EQ(p.AddString(text, Sans(), style, em, layout, format), Status::Ok);
  return p;
}

// The line count is optional: lines goes straight through to MeasureString, null when the caller
// does not ask for it.
RectF Measure(std::u16string_view text, const RectF& layout, const StringFormat& format = StringFormat(),
              float em = kEm, int* lines = nullptr) {
  RectF r;
  EXPECT_EQ(MeasureString(text, Font(Sans(), em), layout, format, r, lines), Status::Ok);
  return r;
}

TEST(GfxText, GlyphOutlineLandsWhereTheMetricsSay) {
  const Path h = Outline(u"H", {10, 20, 0, 0});
  ASSERT_GT(h.PointCount(), 8);
  EXPECT_EQ(h.GetType(0), point_type::kStart);
  EXPECT_NE(h.GetType(h.PointCount() - 1) & point_type::kClose, 0);
  const RectF b = h.GetBounds();
  // y grows downwards, so the baseline is the layout top plus the ascent: 20 + 90.53 = 110.53. The
  // top of H is then 110.53 - 68.80 = 41.73, and its left edge is 10 + 16.67 + 8.20 = 34.87.
  const double baseline = 20 + kAscent;
  EXPECT_NEAR(b.Bottom(), baseline, 0.05);            // H sits on the baseline
  EXPECT_NEAR(b.y, baseline - 1409 * kUnit, 0.05);    // cap height 1409 units
  EXPECT_NEAR(b.x, 10 + kPad + 168 * kUnit, 0.05);    // padding + left side bearing
  EXPECT_NEAR(b.width, (1312 - 168) * kUnit, 0.05);   // glyph box 168..1312

  Bitmap bmp(120, 130);
  Graphics g(bmp);
  g.FillPath(SolidBrush(kOpaqueBlack), h);
  const Rect ink = testing::DarkBounds(bmp);
  const Rect geo = h.GetIntBounds();
  // One pixel of slack is needed because GetIntBounds rounds outwards, while an edge pixel that is
  // only partly covered may stay light.
  EXPECT_NEAR(ink.x, geo.x, 1);
  EXPECT_NEAR(ink.y, geo.y, 1);
  EXPECT_NEAR(ink.Right(), geo.Right(), 1);
  EXPECT_NEAR(ink.Bottom(), geo.Bottom(), 1);
  EXPECT_TRUE(testing::IsDark(bmp, int(b.x + 3), int(b.y + 5)));                 // left stem
  EXPECT_FALSE(testing::IsDark(bmp, int(b.x + b.width / 2), int(b.y + 10)));     // open above the bar
}

TEST(GfxText, MeasureAndOutlineAgreeAtFractionalSizes) {
  for (float em : {kEm, 10.5f, 7.25f}) {
    const RectF one = Measure(u"H", {0, 0, 0, 0}, StringFormat(), em);
    const RectF two = Measure(u"HH", {0, 0, 0, 0}, StringFormat(), em);
    // Subtracting the two widths cancels the padding and leaves one advance. At em 10.5 that is
    // 7.583; an advance rounded to a whole pixel would be 8 and miss the tolerance.
    EXPECT_NEAR(two.width - one.width, 1479 * em / 2048.0, 1e-3) << em;  // exact advance, no rounding
    EXPECT_NEAR(one.width, 1479 * em / 2048.0 + em / 3.0, 1e-3);
    EXPECT_NEAR(one.height, 2355 * em / 2048.0, 1e-3);
    Path p(FillMode::Winding);
    p.AddString(u"HH", Sans(), 0, em, {0, 0, 0, 0}, StringFormat());
    const RectF b = p.GetBounds();
    // The outline ends one right bearing plus the padding before the measured edge.
    EXPECT_NEAR(two.Right() - b.Right(), em / 6.0 + (1479 - 1312) * em / 2048.0, 1e-3) << em;
  }
}

TEST(GfxText, TrailingSpacesAreNotMeasured) {
  const RectF plain = Measure(u"H", {0, 0, 0, 0});
  EXPECT_NEAR(Measure(u"H   ", {0, 0, 0, 0}).width, plain.width, 1e-3);
  EXPECT_GT(Measure(u"  H", {0, 0, 0, 0}).width, plain.width + 10);  // leading spaces are
  StringFormat far;
  far.SetAlignment(StringAlignment::Far);
  // The trailing space must not push the H away from the edge. Its right side lands at 500 - 16.67
  // - 8.15 = 475.18, where 167 units is the right bearing, 1479 - 1312.
  EXPECT_NEAR(Outline(u"H ", {0, 0, 500, 0}, far).GetBounds().Right(), 500 - kPad - 167 * kUnit, 0.05);
}

TEST(GfxText, TwoLinesWrapAndAlign) {
  const float width = float(kPad * 2 + kAdvanceH * 3.5);  // room for "HHH" but not "HHH HHH"
  int lines = 0;
  const RectF m = Measure(u"HHH HHH", {0, 0, width, 0}, StringFormat(), kEm, &lines);
  EXPECT_EQ(lines, 2);
  EXPECT_NEAR(m.height, 2 * kLine, 1e-3);
  // The space at the break adds nothing to the width: the wider line counts as three advances plus
  // both paddings.
  EXPECT_NEAR(m.width, 3 * kAdvanceH + 2 * kPad, 1e-3);

  StringFormat centre;
  centre.SetAlignment(StringAlignment::Center);
  const Path p = Outline(u"HHH\nH", {0, 0, 1000, 0}, centre);
  // Split the outline per line by the baseline and check each line is centred on x = 500.
  double minTop = 1e9, maxTop = -1e9;
  for (int i = 0; i < p.PointCount(); ++i) {
    minTop = std::min<double>(minTop, p.GetPoint(i).y);
    maxTop = std::max<double>(maxTop, p.GetPoint(i).y);
  }
  // maxTop ends as the largest y, which is the lowest point of the outline: 90.53 + 114.99 =
  // 205.52.
  EXPECT_NEAR(maxTop, kAscent + kLine, 0.05);  // second baseline one line spacing lower
  Path second;
  Path first;
  // The second line starts near y = 136.7, well below the first baseline at 90.53, so one
  // threshold parts the lines. Each point goes in as a zero-length line, and since H has straight
  // edges only, the bounds of its points are the bounds of the glyphs.
  for (int i = 0; i < p.PointCount(); ++i) {
    const PointF pt = p.GetPoint(i);
    (pt.y > kAscent + 1 ? second : first).AddLine(pt, pt);
  }
  const RectF b1 = first.GetBounds(), b2 = second.GetBounds();
  // The bearings of H are 168 and 167 units, so the ink sits half a unit, about 0.024, off the
  // centre of its advance. The tolerance has to allow for that.
  EXPECT_NEAR(b1.x + b1.width / 2, 500, 0.05);
  EXPECT_NEAR(b2.x + b2.width / 2, 500, 0.05);

  StringFormat far;
  far.SetAlignment(StringAlignment::Far);
  far.SetLineAlignment(StringAlignment::Far);
  const RectF r = Measure(u"H\nHH", {0, 0, 500, 400}, far);
  // The measured rectangle includes the padding, so it touches the box edges exactly, while the
  // ink of the glyphs stops short of them.
  EXPECT_NEAR(r.Right(), 500, 1e-3);
  EXPECT_NEAR(r.Bottom(), 400, 1e-3);

  StringFormat noWrap(string_format_flags::kNoWrap);
  Measure(u"HHH HHH", {0, 0, width, 0}, noWrap, kEm, &lines);
  EXPECT_EQ(lines, 1);
}

TEST(GfxText, CentreOnAZeroRectangleCentresOnThePoint) {
  StringFormat centre;
  centre.SetAlignment(StringAlignment::Center);
  centre.SetLineAlignment(StringAlignment::Center);
  const RectF m = Measure(u"HH", {300, 200, 0, 0}, centre);
  EXPECT_NEAR(m.x + m.width / 2, 300, 1e-3);
  EXPECT_NEAR(m.y + m.height / 2, 200, 1e-3);
  const RectF b = Outline(u"HH", {300, 200, 0, 0}, centre).GetBounds();
  EXPECT_NEAR(b.x + b.width / 2, 300, 0.05);  // H is symmetric
  StringFormat far;
  far.SetAlignment(StringAlignment::Far);
  // Far alignment on a zero width makes x the right edge of the text instead of its left.
  EXPECT_NEAR(Measure(u"HH", {300, 200, 0, 0}, far).Right(), 300, 1e-3);
}

TEST(GfxText, CharacterRangesGivePerCharacterBounds) {
  StringFormat format;
  // Ranges are a first index and a length over the four characters of the text, line feed
  // included. One rectangle comes back for each range, in the order given, even where it is empty.
  ASSERT_EQ(format.SetMeasurableCharacterRanges({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {9, 3}}), Status::Ok);
  std::vector<RectF> r;
  ASSERT_EQ(MeasureCharacterRanges(u"HH\nH", Font(Sans(), kEm), {5, 7, 0, 0}, format, r), Status::Ok);
  ASSERT_EQ(r.size(), 6u);
  EXPECT_NEAR(r[0].x, 5 + kPad, 1e-3);
  EXPECT_NEAR(r[0].y, 7, 1e-3);
  EXPECT_NEAR(r[0].width, kAdvanceH, 1e-3);
  EXPECT_NEAR(r[0].height, kLine, 1e-3);
  EXPECT_NEAR(r[1].x, 5 + kPad + kAdvanceH, 1e-3);
  EXPECT_EQ(r[2], RectF{});  // the line feed lays out to nothing
  // Index 3 is the H after the line feed, so x returns to the left padding and y moves down one
  // line.
  EXPECT_NEAR(r[3].x, 5 + kPad, 1e-3);
  EXPECT_NEAR(r[3].y, 7 + kLine, 1e-3);
  EXPECT_NEAR(r[4].width, 2 * kAdvanceH, 1e-3);
  EXPECT_EQ(r[5], RectF{});  // past the end
  // The first range ends beyond the largest int (2147483600 + 100), so its end must not wrap round
  // to a small number. The second covers -5 up to but not including 1, which leaves only character
  // 0.
  ASSERT_EQ(format.SetMeasurableCharacterRanges({{2147483600, 100}, {-5, 6}}), Status::Ok);
  ASSERT_EQ(MeasureCharacterRanges(u"HH\nH", Font(Sans(), kEm), {5, 7, 0, 0}, format, r), Status::Ok);
  EXPECT_EQ(r[0], RectF{});
  EXPECT_NEAR(r[1].width, kAdvanceH, 1e-3);  // clipped to the text: the first character

  std::vector<CharacterRange> many(33, CharacterRange{0, 1});
  EXPECT_EQ(format.SetMeasurableCharacterRanges(many), Status::ValueOverflow);
  // The refused call leaves the two ranges set before it in place.
  EXPECT_EQ(format.MeasurableCharacterRanges().size(), 2u);
}

TEST(GfxText, RangesMeasuredAllAtOnceMatchAFormatsWorthAtATime) {
  // 40 characters wrapped over lines: each measured alone, a format's worth at a time, and all at once.
  const std::u16string text = u"HHH HH HHHH H HH\nHH HHH H HHHH HH H HHHH";
  const RectF layout{3, 4, 6 * kAdvanceH, 0};
  std::vector<CharacterRange> all;
  for (int i = 0; i < int(text.size()); ++i) all.push_back({i, 1});
  std::vector<RectF> once;
  ASSERT_EQ(MeasureRanges(text, Font(Sans(), kEm), layout, StringFormat(), all, once), Status::Ok);
  ASSERT_EQ(once.size(), all.size());
  for (size_t first = 0; first < all.size(); first += StringFormat::kMaxCharacterRanges) {
    StringFormat format;
    // The last batch is cut at the end of the text, since the character count need not be a
    // multiple of the limit.
    const size_t end = std::min(all.size(), first + StringFormat::kMaxCharacterRanges);
    ASSERT_EQ(format.SetMeasurableCharacterRanges({all.begin() + first, all.begin() + end}), Status::Ok);
    std::vector<RectF> batch;
    ASSERT_EQ(MeasureCharacterRanges(text, Font(Sans(), kEm), layout, format, batch), Status::Ok);
    // Both routes must give equal rectangles, with no tolerance; batch restarts at 0 for each
    // format, hence i - first.
    for (size_t i = first; i < end; ++i) EXPECT_EQ(once[i], batch[i - first]) << i;
  }
}

TEST(GfxText, AParagraphTakesTheDirectionOfItsFirstStrongCharacter) {
  // Digits have no direction of their own: what follows them decides, per paragraph.
  StringFormat format;
  ASSERT_EQ(format.SetMeasurableCharacterRanges({{0, 1}, {3, 1}, {5, 1}, {8, 1}}), Status::Ok);
  std::vector<RectF> r;
  ASSERT_EQ(MeasureCharacterRanges(u"12 \u05D0\u05D1\n12 ab", Font(Sans(), kEm), {0, 0, 0, 0}, format, r),
            Status::Ok);
  ASSERT_EQ(r.size(), 4u);
  // Range 0 is the digit 1 and range 1 the first Hebrew letter, index 3. A larger x for the digit
  // means the whole paragraph runs from right to left, although the text begins with a digit.
  EXPECT_GT(r[0].x, r[1].x);  // right to left: the digits stand right of the Hebrew letters
  EXPECT_LT(r[2].x, r[3].x);  // left to right
}

TEST(GfxText, UnderlineStrikeoutAndBoundedHeight) {
  const RectF plain = Outline(u"H", {0, 0, 0, 0}).GetBounds();
  const Path under = Outline(u"H", {0, 0, 0, 0}, StringFormat(), font_style::kUnderline);
  const RectF u = under.GetBounds();
  EXPECT_GT(u.Bottom(), plain.Bottom() + 1);  // the underline lies below the baseline
  EXPECT_NEAR(u.x, kPad, 1e-3);               // and spans the advance
  EXPECT_NEAR(u.width, kAdvanceH, 1e-3);
  const Path struck = Outline(u"H", {0, 0, 0, 0}, StringFormat(), font_style::kStrikeout);
  // The strikeout is one more rectangle, hence four more points.
  EXPECT_EQ(struck.PointCount(), Outline(u"H", {0, 0, 0, 0}).PointCount() + 4);
  EXPECT_NEAR(struck.GetBounds().Bottom(), plain.Bottom(), 1e-3);  // inside the glyph's height

  int lines = 0;
  // The box is 172.5 high. The second line starts at 115 and counts although it does not fit
  // whole; the third would start at 230. The measured height is cut to the box.
  const RectF m = Measure(u"H\nH\nH", {0, 0, 500, float(kLine * 1.5)}, StringFormat(), kEm, &lines);
  EXPECT_EQ(lines, 2);  // the third line starts below the box
  EXPECT_NEAR(m.height, kLine * 1.5, 1e-3);
  // A height of the largest float acts as no limit, so the line positions must not overflow into
  // dropping lines.
  Measure(u"H\nH\nH", {0, 0, 500, 3.4028235e38f}, StringFormat(), kEm, &lines);
  EXPECT_EQ(lines, 3);
}

TEST(GfxText, BoldOnAFaceWithoutBoldIsSynthesised) {
  const FontFamily hei(u"黑体");  // one weight only
  Path regular(FillMode::Winding), bold(FillMode::Winding);
  regular.AddString(u"口", hei, font_style::kRegular, kEm, {0, 0, 0, 0}, StringFormat());
  bold.AddString(u"口", hei, font_style::kBold, kEm, {0, 0, 0, 0}, StringFormat());
  // Emboldening moves the existing points and adds none, so the counts stay equal.
  ASSERT_EQ(regular.PointCount(), bold.PointCount());
  const RectF r = regular.GetBounds(), b = bold.GetBounds();
  // At em 100 each side moves by 2.08, so width and height grow by 4.17 and the centre stays put.
  EXPECT_NEAR(b.width - r.width, kEm / 24, 0.05);  // each side moves out by em/48
  EXPECT_NEAR(b.height - r.height, kEm / 24, 0.05);
  EXPECT_NEAR(b.x + b.width / 2, r.x + r.width / 2, 0.05);
  // The counter of 口 shrinks instead of growing: more ink, centre still empty.
  Bitmap rb(130, 130), bb(130, 130);
  Graphics(rb).FillPath(SolidBrush(kOpaqueBlack), regular);
  Graphics(bb).FillPath(SolidBrush(kOpaqueBlack), bold);
  // The integer form of at least a tenth more dark pixels; a slight difference in edge pixels
  // would not pass.
  EXPECT_GT(testing::CountDark(bb), testing::CountDark(rb) * 11 / 10);
  const int cx = int(r.x + r.width / 2), cy = int(r.y + r.height / 2);
  EXPECT_FALSE(testing::IsDark(bb, cx, cy));
}

TEST(GfxText, MissingFamilyEmptyTextAndFallbackGlyphs) {
  Path p;
  EXPECT_EQ(p.AddString(u"H", FontFamily(u"No Such Face"), 0, kEm, {}, StringFormat()), Status::FontFamilyNotFound);
  EXPECT_EQ(p.AddString(u"H", Sans(), 0, 0, {}, StringFormat()), Status::InvalidParameter);
  EXPECT_EQ(p.AddString(u"", Sans(), 0, kEm, {}, StringFormat()), Status::Ok);
  // The same path went through two failed calls and one with empty text, so this shows that none
  // of them added a point.
  EXPECT_TRUE(p.IsEmpty());
  // Empty text measures as the layout origin with no size; not even the padding is counted.
  EXPECT_EQ(Measure(u"", {3, 4, 0, 0}), (RectF{3, 4, 0, 0}));
  // Liberation Sans has no Chinese: the characters come from a fallback face.
  const RectF cjk = Outline(u"中文", {0, 0, 0, 0}).GetBounds();
  // Two full-width characters must span more than one em, which a single glyph or a narrow
  // substitute would not.
  EXPECT_GT(cjk.width, kEm);
  EXPECT_GT(cjk.height, kEm / 2);
}

TEST(GfxText, CharactersNoInstalledFaceHoldsAreBoxes) {
  // No installed face has Syriac: the layout falls back to Qt's box face, whose outlines are boxes.
  const RectF boxes = Outline(u"\u0710\u0712", {0, 0, 0, 0}).GetBounds();
  EXPECT_GT(boxes.width, kEm / 4);
  EXPECT_GT(boxes.height, kEm / 4);
  // Beside other characters, each keeps its own face.
  EXPECT_GT(Outline(u"H\u0710H", {0, 0, 0, 0}).GetBounds().width, Outline(u"HH", {0, 0, 0, 0}).GetBounds().width);
}

TEST(GfxText, WorkerThreadsLayOutAndDrawAlike) {
  // Jobs print on their own threads: the same text gives the same outline and pixels everywhere.
  const Path reference = Outline(u"Lot 42 批号", {0, 0, 0, 0});
  // Sized before the threads start, so each one writes only its own element and no lock is needed.
  // A slot still at -1 would mean that its thread never stored a result.
  std::vector<int> counts(4, -1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      int same = 0;
      for (int i = 0; i < 20; ++i) {
        Path p(FillMode::Winding);
        // The name alternates in case, so both spellings must find the same face, also while other
        // threads look it up.
        p.AddString(u"Lot 42 批号", FontFamily(i % 2 ? u"Arial" : u"arial"), 0, kEm, {0, 0, 0, 0}, StringFormat());
        Bitmap b(40, 40);
        Graphics g(b);
        g.FillPath(SolidBrush(kOpaqueBlack), p);
        same += p.PointCount() == reference.PointCount() && p.GetBounds() == reference.GetBounds() ? 1 : 0;
      }
      counts[std::size_t(t)] = same;
    });
  // Joining comes before the counts are read. The threads only count matches, and the comparison
  // is made here on the main thread.
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(counts, (std::vector<int>{20, 20, 20, 20}));
}

TEST(GfxText, LaidOutTextIsKeptApartByEveryInput) {
  // Layouts are kept for reuse: each input that changes the outline must give its own.
  struct Variant {
    std::u16string text;
    RectF layout;
    StringAlignment alignment;
    int flags;
    int style;
    float em;
  };
  const std::vector<Variant> variants = {
      {u"Lot 7 批号", {0, 0, 0, 0}, StringAlignment::Near, 0, font_style::kRegular, kEm},
      {u"Lot 8 批号", {0, 0, 0, 0}, StringAlignment::Near, 0, font_style::kRegular, kEm},
      {u"Lot 7 批号", {3, 0, 0, 0}, StringAlignment::Near, 0, font_style::kRegular, kEm},
      {u"Lot 7 批号", {0, 0, 400, 300}, StringAlignment::Near, 0, font_style::kRegular, kEm},
      {u"Lot 7 批号", {0, 0, 400, 300}, StringAlignment::Center, 0, font_style::kRegular, kEm},
      {u"Lot 7 批号", {0, 0, 200, 300}, StringAlignment::Far, 0, font_style::kRegular, kEm},
      {u"Lot 7 批号", {0, 0, 200, 300}, StringAlignment::Far, string_format_flags::kNoWrap, font_style::kRegular, kEm},
      {u"Lot 7 批号", {0, 0, 0, 0}, StringAlignment::Near, 0, font_style::kBold, kEm},
      {u"Lot 7 批号", {0, 0, 0, 0}, StringAlignment::Near, 0, font_style::kRegular, kEm + 0.25f},
  };
  auto outline = [](const Variant& v) {
    StringFormat format(v.flags);
    format.SetAlignment(v.alignment);
    return Outline(v.text, v.layout, format, v.style, v.em);
  };
  std::vector<Path> first;
  for (const Variant& v : variants) first.push_back(outline(v));
  // Going backwards repeats each layout after all the others have been asked for, so one that was
  // kept must still belong to its own input. The test i-- > 0 compares before it decrements, which
  // ends the loop at index 0 without the unsigned index wrapping inside the body.
  for (std::size_t i = variants.size(); i-- > 0;) {
    const Path again = outline(variants[i]);
    ASSERT_EQ(again.PointCount(), first[i].PointCount()) << i;
    for (std::size_t k = 0; k < again.Points().size(); ++k) EXPECT_EQ(again.Points()[k], first[i].Points()[k]) << i;
    // With j below i, each of the 36 pairs of the nine variants is compared once. Two outlines
    // count as the same when point count and bounds both agree.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(first[j].PointCount() == first[i].PointCount() && first[j].GetBounds() == first[i].GetBounds())
          << j << " and " << i << " share an outline";
  }
}

// Comparing the bits is stricter than == on floats, which takes 0 and -0 as equal.
std::array<std::uint32_t, 4> BitsOf(const RectF& r) {
  return {std::bit_cast<std::uint32_t>(r.x), std::bit_cast<std::uint32_t>(r.y), std::bit_cast<std::uint32_t>(r.width),
          std::bit_cast<std::uint32_t>(r.height)};
}

TEST(GfxText, AddStringGivesTheBoundsOfTheFiguresItAdds) {
  // The bounds are kept with the laid-out text: they must be those a fresh walk of the added figures gives.
  const std::u16string faces[] = {u"Arial", u"SimSun", u"Courier New", u"Times New Roman", u"Microsoft YaHei",
                                  u"Calibri"};
  const std::u16string texts[] = {u"KEST-2026-000417", u"Ag\nbyé Qj", u"中文12", u"(@&%)"};
  const float ems[] = {7.5f, 24.0f, 37.3f, 100.0f};
  const int styles[] = {font_style::kRegular, font_style::kBold | font_style::kItalic,
                        font_style::kUnderline | font_style::kStrikeout};
  StringFormat centred;
  centred.SetAlignment(StringAlignment::Center);
  centred.SetLineAlignment(StringAlignment::Far);
  const std::pair<RectF, StringFormat> layouts[] = {
      {RectF{}, StringFormat()}, {RectF{3.5f, 7.25f, 60, 40}, centred}, {RectF{-20, 0, 0, 0}, centred}};
  // All 864 combinations (6 faces, 4 texts, 4 sizes, 3 styles, 3 layouts) are laid out twice: once
  // into an empty path, whose own bounds are the reference, and once behind another figure.
  for (const std::u16string& face : faces)
    for (const std::u16string& text : texts)
      for (float em : ems)
        for (int style : styles)
          for (const auto& [layout, format] : layouts) {
            Path alone;
            ASSERT_EQ(alone.AddString(text, FontFamily(face), style, em, layout, format), Status::Ok);
            Path after;
            // This rectangle lies far from the text: if the reported bounds took in figures
            // already in the path, they would reach out to -500.
            after.AddRectangle(RectF{-500, -500, 1, 1});
            // Filled with arbitrary values so that a call that leaves the output untouched is
            // noticed.
            RectF added{1, 2, 3, 4};
            ASSERT_EQ(after.AddString(text, FontFamily(face), style, em, layout, format, added), Status::Ok);
            EXPECT_EQ(BitsOf(added), BitsOf(alone.GetBounds()));
            ASSERT_EQ(after.PointCount(), alone.PointCount() + 4);
            // Past the rectangle's four points the types match the text laid out alone, so the
            // text starts its own figure and does not join the earlier one.
            EXPECT_TRUE(std::equal(alone.Types().begin(), alone.Types().end(), after.Types().begin() + 4));
          }
}

TEST(GfxText, AddStringBoundsAreEmptyWhenNothingIsAdded) {
  Path p;
  RectF added{1, 2, 3, 4};
  EXPECT_EQ(p.AddString(u"H", FontFamily(u"No Such Face"), 0, kEm, {}, StringFormat(), added),
            Status::FontFamilyNotFound);
  EXPECT_EQ(added, RectF{});
  // Set again before each call; otherwise the empty rectangle left by the previous call would hide
  // one that writes nothing.
  added = {1, 2, 3, 4};
  EXPECT_EQ(p.AddString(u"H", Sans(), 0, -1, {}, StringFormat(), added), Status::InvalidParameter);
  EXPECT_EQ(added, RectF{});
  added = {1, 2, 3, 4};
  // Spaces succeed but have no outline, so the bounds are empty, padding and advances
  // notwithstanding.
  EXPECT_EQ(p.AddString(u"   ", Sans(), 0, kEm, {}, StringFormat(), added), Status::Ok);
  EXPECT_EQ(added, RectF{});
  EXPECT_TRUE(p.IsEmpty());
}

}  // namespace
}  // namespace kest::gfx
