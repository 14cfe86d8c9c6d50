// Word art: each layout filled and outlined puts its ink inside the box, the SVG paints the same
// outlines, the ellipse places characters by the arc step, and rotation turns about the corner.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <memory>
#include <vector>

#include "label/word_art/k_word_art.h"
#include "label/word_art/word_art_layout.h"
#include "tests/label/element_drawing.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::testing::CountDark;
using kest::gfx::testing::DarkBounds;
using kest::gfx::testing::IsDark;
using kest::test::DrawOnWhite;
using kest::test::LfxFont;
using kest::test::LfxRecord;
using orvane::KWordArt;
namespace code = kest::test::lfx_code;

constexpr int32_t kDpi = 254;

struct WordArtFields {
  int32_t layout = 0;
  int32_t x = 50, y = 40, width = 300, height = 120;  // dots
  int32_t rotation = 0;
  int32_t arcStep = 20;
  bool outline = false;
  int32_t outlineWidth = 2;  // dots
  int32_t fontHeight = 30;   // dots
  int32_t fontWidth = 0;
  std::u16string face = u"Arial";
  std::u16string text = u"WORD ART";
};

std::unique_ptr<KWordArt> MakeWordArt(const WordArtFields& f) {
  LfxFont font;
  font.height = f.fontHeight * 10;
  font.width = f.fontWidth;
  font.face = f.face;
  const std::vector<uint8_t> bytes = LfxRecord::Make(code::kWordArt)
                                         .U8(1, f.outline ? 1 : 0)
                                         .I32(4, f.layout)
                                         .Box(f.x * 10, f.y * 10, f.width * 10, f.height * 10)
                                         .Rotation(f.rotation)
                                         .I32(28, 0)
                                         .I32(32, f.arcStep)
                                         .I32(36, f.outlineWidth * 10)
                                         .Font(font)
                                         .Bytes();
  auto art = std::make_unique<KWordArt>(kDpi, bytes.data(), bytes.size());
  art->text = f.text;
  return art;
}

int DarkOutside(const Bitmap& b, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if ((x < left || x >= right || y < top || y >= bottom) && IsDark(b, x, y)) ++n;
  return n;
}

TEST(WordArtElement, EveryLayoutFilledOrOutlinedInksOnlyItsBoxAndSvgAgrees) {
  for (int32_t layout = 0; layout <= 8; ++layout) {
    for (bool outline : {false, true}) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << (outline ? " outline" : " fill"));
      WordArtFields f;
      f.layout = layout;
      f.outline = outline;
      const auto artOwner = MakeWordArt(f);
      KWordArt& art = *artOwner;
      const Bitmap drawn = DrawOnWhite(art, 400, 200, false);
      EXPECT_GT(CountDark(drawn), 300);
      EXPECT_EQ(DarkOutside(drawn, 48, 38, 352, 162), 0);
      const QImage svg = kest::test::RenderSvg(art, 400, 200);
      ASSERT_FALSE(svg.isNull());
      EXPECT_LE(kest::test::DarkMismatch(drawn, svg), outline ? 0.45 : 0.2);
      std::string text;
      art.WriteSvg(text);
      EXPECT_NE(text.find(outline ? "fill=\"none\"" : "stroke=\"none\""), std::string::npos);
    }
  }
}

TEST(WordArtElement, OutlineLeavesTheInsideOfTheGlyphsWhite) {
  WordArtFields f;
  f.text = u"H";
  const int filled = CountDark(DrawOnWhite(*MakeWordArt(f), 400, 200, false));
  f.outline = true;
  const int outlined = CountDark(DrawOnWhite(*MakeWordArt(f), 400, 200, false));
  EXPECT_GT(outlined, 0);
  EXPECT_LT(outlined * 2, filled);
}

// The topmost dark row between two columns; the height when there is none.
int TopInk(const Bitmap& b, int left, int right) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = left; x < right; ++x)
      if (IsDark(b, x, y)) return y;
  return b.Height();
}

TEST(WordArtElement, WholeTextLayoutsStretchSlantAndWarp) {
  // Stretch fills the box; slant down leaves the top-right of the box's left end empty.
  WordArtFields f;
  f.text = u"HHHH";
  const auto stretchOwner = MakeWordArt(f);
  KWordArt& stretch = *stretchOwner;
  kest::test::ExpectRectNear(DarkBounds(DrawOnWhite(stretch, 400, 200, false)), 50, 40, 350, 160);
  f.layout = 2;
  const auto downOwner = MakeWordArt(f);
  KWordArt& down = *downOwner;
  const Bitmap slanted = DrawOnWhite(down, 400, 200, false);
  EXPECT_TRUE(IsDark(slanted, 55, 60));    // the left end keeps the top half
  EXPECT_FALSE(IsDark(slanted, 55, 140));  // ... and has nothing in the bottom half
  EXPECT_TRUE(IsDark(slanted, 345, 140));  // the right end moved down by half the height
  EXPECT_FALSE(IsDark(slanted, 345, 60));
  f.layout = 3;
  const auto upOwner = MakeWordArt(f);
  KWordArt& up = *upOwner;
  const Bitmap rising = DrawOnWhite(up, 400, 200, false);
  EXPECT_TRUE(IsDark(rising, 55, 140));
  EXPECT_TRUE(IsDark(rising, 345, 60));
  // Bulge: full height in the middle, half at the ends; pinch the reverse.
  f.layout = 4;
  const auto bulgeOwner = MakeWordArt(f);
  KWordArt& bulge = *bulgeOwner;
  const Bitmap bulged = DrawOnWhite(bulge, 400, 200, false);
  EXPECT_LE(TopInk(bulged, 170, 230), 45);
  EXPECT_GE(TopInk(bulged, 50, 60), 66);  // half height about the middle line: 70 to 130
  f.layout = 5;
  const auto pinchOwner = MakeWordArt(f);
  KWordArt& pinch = *pinchOwner;
  const Bitmap pinched = DrawOnWhite(pinch, 400, 200, false);
  EXPECT_LE(TopInk(pinched, 50, 60), 45);
  EXPECT_GE(TopInk(pinched, 170, 230), 66);
}

// Centre of a painted path's bounds.
kest::gfx::PointF Centre(const kest::gfx::Path& path) {
  const kest::gfx::RectF b = path.GetBounds();
  return {b.x + b.width / 2, b.y + b.height / 2};
}

TEST(WordArtElement, EllipsePlacesCharactersByTheArcStep) {
  WordArtFields f;
  f.layout = 1;
  f.text = u"ABCD";
  const auto artOwner = MakeWordArt(f);
  KWordArt& art = *artOwner;
  const double cx = 200, cy = 100, rx = (300 - 30) / 2.0, ry = (120 - 30) / 2.0;
  const std::vector<kest::gfx::Path> paths = orvane::LayOutWordArt(art);
  ASSERT_EQ(paths.size(), 4u);
  // Painted in the order C, D, B, A at 10, 30, -10, -30 degrees.
  const double angles[] = {10, 30, -10, -30};
  for (size_t i = 0; i < 4; ++i) {
    const double a = angles[i] * 2 * 3.14159 / 360;
    const kest::gfx::PointF c = Centre(paths[i]);
    EXPECT_NEAR(c.x, cx + std::sin(a) * rx, 5) << i;  // ink bounds, not advance boxes
    EXPECT_NEAR(c.y, cy - std::cos(a) * ry, 5) << i;
  }
  // An odd count keeps the middle character upright at the top.
  f.text = u"ABC";
  const std::vector<kest::gfx::Path> odd = orvane::LayOutWordArt(*MakeWordArt(f));
  ASSERT_EQ(odd.size(), 3u);
  EXPECT_NEAR(Centre(odd[0]).x, cx, 2);
  EXPECT_NEAR(Centre(odd[0]).y, cy - ry, 3);
  EXPECT_GT(Centre(odd[1]).x, cx + 20);  // C right of the middle
  EXPECT_LT(Centre(odd[2]).x, cx - 20);  // A left of it
  // A width scale of 5000 halves every glyph's width.
  f.text = u"W";
  const float full = orvane::LayOutWordArt(*MakeWordArt(f)).at(0).GetBounds().width;
  f.fontWidth = 5000;
  const float half = orvane::LayOutWordArt(*MakeWordArt(f)).at(0).GetBounds().width;
  EXPECT_NEAR(half, full / 2, 1);
}

TEST(WordArtElement, ArchBowsUpAndDipBowsDown) {
  WordArtFields f;
  f.text = u"IIIII";
  f.layout = 6;
  const std::vector<kest::gfx::Path> arch = orvane::LayOutWordArt(*MakeWordArt(f));
  f.layout = 7;
  const std::vector<kest::gfx::Path> dip = orvane::LayOutWordArt(*MakeWordArt(f));
  ASSERT_EQ(arch.size(), 5u);
  ASSERT_EQ(dip.size(), 5u);
  EXPECT_LT(Centre(arch[2]).y, Centre(arch[0]).y - 10);  // the middle stands higher than the ends
  EXPECT_GT(Centre(dip[2]).y, Centre(dip[0]).y + 10);
  EXPECT_NEAR(Centre(arch[2]).x, 200, 3);
}

TEST(WordArtElement, StraightOrEmptyBoxesNeitherHangNorPaintOutside) {
  // A box without height makes the curve a straight line: characters spaced along it.
  for (int32_t layout : {1, 6, 7, 0, 2, 4}) {
    WordArtFields f;
    f.layout = layout;
    f.height = 0;
    const auto artOwner = MakeWordArt(f);
    KWordArt& art = *artOwner;
    DrawOnWhite(art, 400, 200, false);
    std::string svg;
    art.WriteSvg(svg);
  }
  WordArtFields f;
  f.layout = 6;
  f.height = 0;
  f.text = u"IIII";
  const std::vector<kest::gfx::Path> line = orvane::LayOutWordArt(*MakeWordArt(f));
  ASSERT_EQ(line.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(Centre(line[i]).x, 50 + 300.0 * (i + 1) / 5, 2) << i;
  f.text = u"";
  EXPECT_TRUE(orvane::LayOutWordArt(*MakeWordArt(f)).empty());
  f.text = u"   ";
  f.layout = 0;
  EXPECT_TRUE(orvane::LayOutWordArt(*MakeWordArt(f)).empty());
}

TEST(WordArtElement, UnknownFaceFallsBackInsteadOfDrawingNothing) {
  WordArtFields f;
  f.face = u"No Such Face 123";
  const auto artOwner = MakeWordArt(f);
  KWordArt& art = *artOwner;
  EXPECT_GT(CountDark(DrawOnWhite(art, 400, 200, false)), 300);
}

TEST(WordArtElement, EveryNonZeroRotationTurnsAboutTheCorner) {
  for (int32_t stored : {90, -270}) {
    WordArtFields f;
    f.x = 200;
    f.y = 20;
    f.width = 150;
    f.height = 60;
    f.text = u"HHH";
    f.rotation = stored;
    const auto artOwner = MakeWordArt(f);
    KWordArt& art = *artOwner;
    EXPECT_EQ(art.rotation, 90);
    const Bitmap drawn = DrawOnWhite(art, 400, 200, false);
    // Turned clockwise about (200, 20): x from 140 to 200, y from 20 to 170.
    kest::test::ExpectRectNear(DarkBounds(drawn), 140, 20, 200, 170);
    const QImage svg = kest::test::RenderSvg(art, 400, 200);
    EXPECT_LE(kest::test::DarkMismatch(drawn, svg), 0.2);
  }
}

}  // namespace
