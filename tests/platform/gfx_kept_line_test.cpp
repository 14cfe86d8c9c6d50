// One plain line laid out from what a thread keeps of its face gives the glyphs, points and places of
// the full layout to the bit, over many texts, faces, styles, sizes, boxes and formats, on any thread.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gfx/font_family.h"
#include "platform/gfx/glyph_outline_cache.h"
#include "platform/gfx/glyph_text.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/text_layout.h"

namespace kest::gfx {
namespace {

struct LineCase {
  std::u16string text;
  const FontFamily* family;
  int style;
  float em;
  RectF layout;
  StringFormat format;
};

const char16_t* const kFaces[] = {u"Arial", u"Liberation Serif", u"Liberation Mono", u"Carlito", u"DejaVu Sans",
                                  u"WenQuanYi Micro Hei"};

// Mostly plain characters, with a few that shaping may change ('f', "ti", a line feed), spaces that
// trail, CJK that a Latin face lacks.
std::u16string RandomText(std::mt19937& random) {
  static const std::u16string kChars =
      u"0123456789012345678901234567890123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdeghijklmnopqrsuvwxyz-./ ()#  ftti\n标签";
  const int length = std::uniform_int_distribution<int>(1, 20)(random);
  std::u16string text;
  for (int i = 0; i < length; ++i)
    text += kChars[std::uniform_int_distribution<std::size_t>(0, kChars.size() - 1)(random)];
  return text;
}

std::vector<LineCase> RandomCases(const std::vector<FontFamily>& families, int count) {
  std::mt19937 random(20261227);
  const float sizes[] = {0.5f, 7.0f, 11.3f, 24.0f, 96.7f, 512.0f, 0.0f, -3.0f,
                         std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 2e6f};
  const RectF layouts[] = {{0, 0, 0, 0}, {3.5f, -7.25f, 0, 0}, {10, 20, 400, 60}, {0, 0, 60, 0},
                           {-40, 5, 90, 12}, {0, 0, 2e7f, 2e7f}, {1, 2, -5, -5}};
  const StringAlignment alignments[] = {StringAlignment::Near, StringAlignment::Center, StringAlignment::Far};
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  std::vector<LineCase> cases;
  for (int i = 0; i < count; ++i) {
    StringFormat format(pick(2) == 0 ? 0 : string_format_flags::kNoWrap);
    format.SetAlignment(alignments[pick(3)]);
    format.SetLineAlignment(alignments[pick(3)]);
    // Styles with figures beside the glyphs (underline, strike-out) come less often.
    const int style = int(pick(4)) | (pick(4) == 0 ? int(pick(4)) << 2 : 0);
    cases.push_back({RandomText(random), &families[pick(families.size())], style,
                     pick(8) == 0 ? sizes[pick(std::size(sizes))] : 4.0f + float(pick(4000)) / 50.0f,
                     layouts[pick(std::size(layouts))], format});
  }
  return cases;
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

Path OutlineOf(const GlyphText& text) {
  Path path;
  text.AppendOutline(path);
  return path;
}

void ExpectSamePoints(const Path& actual, const Path& expected) {
  ASSERT_EQ(actual.PointCount(), expected.PointCount());
  for (int i = 0; i < expected.PointCount(); ++i) {
    ASSERT_EQ(actual.GetType(i), expected.GetType(i)) << i;
    ASSERT_EQ(actual.GetPoint(i), expected.GetPoint(i)) << i;
  }
}

// The case laid out after "Lot " in one text, against the full layout of each.
void ExpectAsFullLayout(const LineCase& c) {
  const FontFamily& family = *c.family;
  GlyphText kept;
  ASSERT_EQ(kept.AddString(u"Lot ", family, 0, 10, {}, StringFormat()), Status::Ok);
  const std::size_t before = kept.Glyphs().size();
  std::int32_t firstPoint = 0;
  for (const PathGlyph& g : kept.Glyphs()) firstPoint += g.count;
  const Status status = kept.AddString(c.text, family, c.style, c.em, c.layout, c.format);

  TextLayout engine;
  if (!engine.Run(c.text, *family.GetImpl(), c.style, c.em, c.layout, c.format)) {
    EXPECT_EQ(status, Status::InvalidParameter);
    EXPECT_EQ(kept.Glyphs().size(), before);
    return;
  }
  ASSERT_EQ(status, Status::Ok);
  std::vector<PathGlyph> glyphs;
  std::vector<std::shared_ptr<const GlyphOutline>> outlines;
  const bool alone = engine.AppendGlyphs(firstPoint, glyphs, outlines);
  ASSERT_EQ(kept.GlyphsAlone(), alone);
  if (!alone) {
    Path expected(FillMode::Winding);
    expected.AddString(u"Lot ", family, 0, 10, {}, StringFormat());
    expected.AddString(c.text, family, c.style, c.em, c.layout, c.format);
    ExpectSamePoints(OutlineOf(kept), expected);
    return;
  }
  ASSERT_EQ(kept.Glyphs().size(), before + glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const PathGlyph& got = kept.Glyphs()[before + i];
    const PathGlyph& want = glyphs[i];
    ASSERT_EQ(got.outline->points, want.outline->points) << i;
    ASSERT_EQ(got.outline->types, want.outline->types) << i;
    EXPECT_EQ(got.first, want.first) << i;
    EXPECT_EQ(got.count, want.count) << i;
    for (std::size_t k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(got.place[k], want.place[k])) << i << " " << k;
  }
  // What is kept is placed, measured and outlined as the full layout's outline.
  Path expected(FillMode::Winding);
  expected.AddString(u"Lot ", family, 0, 10, {}, StringFormat());
  expected.AddString(c.text, family, c.style, c.em, c.layout, c.format);
  ExpectSamePoints(OutlineOf(kept), expected);
}

std::vector<FontFamily> Families() {
  std::vector<FontFamily> families;
  for (const char16_t* face : kFaces) families.emplace_back(face);
  return families;
}

TEST(GfxKeptLine, LaysOutAsTheFullLayoutToTheBit) {
  const std::vector<FontFamily> families = Families();
  for (const FontFamily& family : families) ASSERT_TRUE(family.Exists());
  const std::vector<LineCase> cases = RandomCases(families, 3000);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const LineCase& c = cases[i];
    SCOPED_TRACE(testing::Message() << "case " << i << " em " << c.em << " style " << c.style << " length "
                                    << c.text.size());
    ExpectAsFullLayout(c);
    if (HasFatalFailure()) return;
  }
}

TEST(GfxKeptLine, EdgeTextsLayOutAsTheFullLayout) {
  const std::vector<FontFamily> families = Families();
  // Spaces alone (no ink, an underline of no width), one character, digits alone, a character the
  // face lacks, and a text long enough to wrap in a bounded box.
  for (const char16_t* text : {u" ", u"   ", u"7", u"0000000000000", u"A标", u"Order 000417 Lot 2026 Qty 12 Box 9"})
    for (const FontFamily& family : families)
      for (int style : {0, font_style::kBold, font_style::kUnderline, font_style::kStrikeout | font_style::kItalic})
        for (const RectF& layout : {RectF{}, RectF{0, 0, 120, 200}}) {
          SCOPED_TRACE(testing::Message() << "style " << style << " length " << std::u16string_view(text).size());
          ExpectAsFullLayout({text, &family, style, 13.7f, layout, StringFormat()});
        }
}

// The bounds of a text's glyphs united one glyph at a time: an upright glyph's outline bounds moved and
// scaled by its place (left out when a coordinate is not finite), a turned one's placed points.
RectF BoundsGlyphByGlyph(std::span<const PathGlyph> glyphs) {
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  const auto add = [&](double x0, double y0, double x1, double y1) {
    minX = any ? std::min(minX, x0) : x0;
    minY = any ? std::min(minY, y0) : y0;
    maxX = any ? std::max(maxX, x1) : x1;
    maxY = any ? std::max(maxY, y1) : y1;
    any = true;
  };
  for (const PathGlyph& g : glyphs) {
    const RectF& b = g.outline->bounds;
    const auto [m11, m12, m21, m22, dx, dy] = g.place;
    if (m12 == 0 && m21 == 0) {
      const double x0 = b.x * m11 + dx, x1 = (double(b.x) + b.width) * m11 + dx;
      const double y0 = b.y * m22 + dy, y1 = (double(b.y) + b.height) * m22 + dy;
      if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))
        add(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
      continue;
    }
    std::vector<PointF> points;
    for (const PointF& p : g.outline->points)
      points.push_back({float(p.x * m11 + p.y * m21 + dx), float(p.x * m12 + p.y * m22 + dy)});
    const Path figures(points, g.outline->types);
    if (figures.IsEmpty()) continue;
    const RectF t = figures.GetBounds();
    add(t.x, t.y, double(t.x) + t.width, double(t.y) + t.height);
  }
  if (!any) return {};
  return {float(minX), float(minY), float(maxX - minX), float(maxY - minY)};
}

void ExpectSameBounds(const RectF& actual, const RectF& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
}

void ExpectBoundsGlyphByGlyph(const GlyphText& text) {
  if (text.GlyphsAlone()) ExpectSameBounds(text.GetBounds(), BoundsGlyphByGlyph(text.Glyphs()));
}

TEST(GfxKeptLine, BoundsKeptOrUnitedALineAtATimeAreThoseGlyphByGlyph) {
  const std::vector<FontFamily> families = Families();
  const std::vector<LineCase> cases = RandomCases(families, 1500);
  std::mt19937 random(1227);
  const auto offset = [&] { return std::uniform_real_distribution<float>(-300.0f, 300.0f)(random); };
  // Scales that flip, flatten or leave coordinates that are not finite.
  const float scales[] = {1.0f, 0.37f, 2.5f, -1.0f, 0.0f, std::numeric_limits<float>::infinity()};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const LineCase& c = cases[i];
    SCOPED_TRACE(testing::Message() << "case " << i << " em " << c.em << " style " << c.style);
    // Two lines laid out into one text, then another appended to it: kept as they are laid out.
    GlyphText text;
    text.AddString(c.text, *c.family, c.style, c.em, c.layout, c.format);
    ExpectBoundsGlyphByGlyph(text);
    // One line moved again and again, by large and tiny offsets and back near the origin.
    GlyphText line(text);
    for (const float dx : {offset(), 1e-3f, -float(i), 4.5e6f, -4.5e6f, offset() * 1e-4f}) {
      line.Translate(dx, offset());
      ExpectBoundsGlyphByGlyph(line);
    }
    const LineCase& next = cases[(i + 1) % cases.size()];
    text.AddString(next.text, *next.family, next.style, next.em, next.layout, next.format);
    ExpectBoundsGlyphByGlyph(text);
    GlyphText joined;
    joined.AddText(GlyphText(text));
    joined.AddText(text);
    ExpectBoundsGlyphByGlyph(joined);
    // Moved, scaled, turned and appended moved: united again from the moved glyphs.
    GlyphText moved(text);
    moved.Translate(offset(), offset());
    ExpectBoundsGlyphByGlyph(moved);
    moved.Scale(scales[i % std::size(scales)], scales[(i / std::size(scales)) % std::size(scales)]);
    ExpectBoundsGlyphByGlyph(moved);
    moved.AddText(text, offset(), offset());
    ExpectBoundsGlyphByGlyph(moved);
    GlyphText turned(text);
    turned.Transform(Matrix(0.8f, 0.6f, -0.6f, 0.8f, offset(), offset()));
    ExpectBoundsGlyphByGlyph(turned);
    turned.AddText(text);
    ExpectBoundsGlyphByGlyph(turned);
    // Appended moved, again and again, into a text that keeps its glyphs' extent; then a turned one.
    GlyphText assembled;
    for (const auto& [dx, dy] : {std::pair(17.375f, -3.3f), std::pair(-250.5f, 1e-3f), std::pair(4.5e6f, -0.75f)}) {
      assembled.AddText(text, dx, dy);
      ExpectBoundsGlyphByGlyph(assembled);
    }
    assembled.AddText(turned, 2.5f, -1.0f);
    ExpectBoundsGlyphByGlyph(assembled);
    assembled.AddText(text, -7.0f, 0.5f);
    ExpectBoundsGlyphByGlyph(assembled);
    // Texts united unmoved without appending them: as the glyphs of all of them.
    if (!text.GlyphsAlone() || !moved.GlyphsAlone() || !turned.GlyphsAlone()) continue;
    const GlyphText* const texts[] = {&text, &moved, &turned};
    std::vector<PathGlyph> all;
    for (const GlyphText* t : texts) all.insert(all.end(), t->Glyphs().begin(), t->Glyphs().end());
    ExpectSameBounds(GlyphText::UnitedBounds(texts), BoundsGlyphByGlyph(all));
    if (HasFailure()) return;
  }
}

TEST(GfxKeptLine, ThreadsLayOutAsTheFirst) {
  const std::vector<FontFamily> families = Families();
  const std::vector<LineCase> cases = RandomCases(families, 200);
  // Each thread's texts keep their glyphs' outlines alive after the thread has gone.
  const auto layOut = [&] {
    std::vector<GlyphText> texts(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const LineCase& c = cases[i];
      texts[i].AddString(c.text, *c.family, c.style, c.em, c.layout, c.format);
    }
    return texts;
  };
  const std::vector<GlyphText> first = layOut();
  std::vector<std::vector<GlyphText>> others(2);
  std::vector<std::thread> threads;
  for (auto& other : others) threads.emplace_back([&] { other = layOut(); });
  for (std::thread& t : threads) t.join();
  for (const auto& other : others)
    for (std::size_t i = 0; i < first.size(); ++i) {
      ASSERT_EQ(other[i].Glyphs().size(), first[i].Glyphs().size()) << i;
      for (std::size_t g = 0; g < first[i].Glyphs().size(); ++g) {
        EXPECT_EQ(other[i].Glyphs()[g].outline->points, first[i].Glyphs()[g].outline->points) << i;
        EXPECT_EQ(other[i].Glyphs()[g].place, first[i].Glyphs()[g].place) << i;
      }
    }
}

}  // namespace
}  // namespace kest::gfx
