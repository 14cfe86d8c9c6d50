#include <gtest/gtest.h>

#include "tests/label/text_element_fixture.h"
#include "tests/platform/gfx_test_util.h"

namespace kest::test {
namespace {

using gfx::Bitmap;
using gfx::Rect;
using gfx::testing::CountDark;
using gfx::testing::DarkBounds;
using gfx::testing::IsDark;

std::string Svg(const TextSetup& setup) {
  std::string out;
  MakeText(setup)->WriteSvg(out);
  return out;
}

int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(TextElementBitmap, BoxSizedBlackTextOnWhite) {
  TextSetup setup;
  setup.textColor = 0x0000FF;  // red draws black in the picture
  setup.text = u"Ab\nCd";
  const Bitmap picture = MakeText(setup)->CreateBitmap();
  ASSERT_FALSE(picture.IsNull());
  EXPECT_EQ(picture.Width(), 300);
  EXPECT_EQ(picture.Height(), 120);
  EXPECT_EQ(picture.Format(), gfx::PixelFormat::Rgb24);
  // The same ink as the element drawn in mono, moved to the origin.
  const Rect drawn = DarkBounds(DrawText(setup, true));
  const Rect ink = DarkBounds(picture);
  EXPECT_EQ(ink.x, drawn.x - 20);
  EXPECT_EQ(ink.y, drawn.y - 20);
  EXPECT_EQ(ink.width, drawn.width);
  EXPECT_EQ(ink.height, drawn.height);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const gfx::Argb p = picture.GetPixel(x, y);
      ASSERT_TRUE(p == gfx::kOpaqueBlack || p == gfx::kOpaqueWhite) << x << "," << y;
    }
}

TEST(TextElementBitmap, RotationIsLeftToTheEncoder) {
  TextSetup setup;
  setup.text = u"Turned";
  const Bitmap upright = MakeText(setup)->CreateBitmap();
  setup.rotation = 90;
  const Bitmap turned = MakeText(setup)->CreateBitmap();
  EXPECT_EQ(turned.Width(), upright.Width());
  EXPECT_EQ(DarkBounds(turned), DarkBounds(upright));
  EXPECT_EQ(CountDark(turned), CountDark(upright));
}

TEST(TextElementBitmap, ReverseOverTheBoxAndBehindTheText) {
  TextSetup setup;
  setup.singleLine = true;
  setup.reverse = true;
  setup.coversBox = true;
  setup.textColor = 0x00FF00;
  setup.text = u"II";
  const Bitmap box = MakeText(setup)->CreateBitmap();
  ASSERT_FALSE(box.IsNull());
  const int pixels = box.Width() * box.Height();
  EXPECT_GT(CountDark(box), pixels * 9 / 10);
  EXPECT_TRUE(IsDark(box, 0, 0));
  EXPECT_TRUE(IsDark(box, 299, 119));

  setup.coversBox = false;
  const Bitmap behind = MakeText(setup)->CreateBitmap();
  EXPECT_FALSE(IsDark(behind, 0, 0));
  EXPECT_FALSE(IsDark(behind, 299, 60));
  const Rect rect = DarkBounds(behind);
  // The black rectangle spans the box height behind the glyphs, which stay white inside it.
  EXPECT_EQ(rect.y, 0);
  EXPECT_EQ(rect.height, 120);
  EXPECT_LT(CountDark(behind), rect.width * rect.height);
}

TEST(TextElementBitmap, NullCases) {
  TextSetup setup;
  setup.text = u"";
  EXPECT_TRUE(MakeText(setup)->CreateBitmap().IsNull());
  setup.text = u"Far too wide for the box";
  setup.singleLine = true;
  setup.horizontal = 1;
  setup.width = 60;
  EXPECT_TRUE(MakeText(setup)->CreateBitmap().IsNull());
  setup.shrink = true;  // compressed instead
  EXPECT_FALSE(MakeText(setup)->CreateBitmap().IsNull());
  setup.width = 0;
  EXPECT_TRUE(MakeText(setup)->CreateBitmap().IsNull());
}

TEST(TextElementBitmap, FreeLinesTakeTheRoomTheyNeed) {
  TextSetup setup;
  setup.freeText = true;
  setup.width = 20;
  setup.height = 100;
  setup.text = u"Free";
  const Bitmap one = MakeText(setup)->CreateBitmap();
  setup.text = u"Free\nFree\nFree";
  const Bitmap three = MakeText(setup)->CreateBitmap();
  ASSERT_FALSE(one.IsNull());
  // Width: the outline plus its left bearing again; height: the box plus twice the top bearing.
  const Rect ink = DarkBounds(one);
  EXPECT_NEAR(one.Width(), 2 * ink.x + ink.width, 2);
  EXPECT_NEAR(one.Height(), 100 + 2 * ink.y, 2);
  EXPECT_EQ(three.Height(), one.Height());
  EXPECT_EQ(three.Width(), one.Width());
}

TEST(TextElementSvg, RendersLikeTheDrawing) {
  TextSetup left;
  left.singleLine = true;
  left.text = u"Single 123";
  TextSetup centred;
  centred.horizontal = 1;
  centred.vertical = 1;
  centred.text = u"Two lines\nof text";
  TextSetup background = centred;
  background.backgroundColor = 0x00FFFF;
  background.textColor = 0x800000;
  TextSetup shrunk;
  shrunk.shrink = true;
  shrunk.height = 50;
  shrunk.text = u"shrinks until it fits the box";
  TextSetup turned = left;
  turned.x = 300;
  turned.y = 150;
  turned.rotation = 90;
  TextSetup chinese;
  chinese.face = u"宋体";
  chinese.text = u"净含量 500 g";
  for (const TextSetup& setup : {left, centred, background, shrunk, turned, chinese}) {
    auto label = MakeText(setup);
    ExpectSvgLikeDrawing(*label, 700, 500);
  }
}

TEST(TextElementSvg, OneGroupWithRectangleAndPath) {
  TextSetup setup;
  setup.text = u"Ab";
  const std::string plain = Svg(setup);
  EXPECT_EQ(plain.rfind("<g>", 0), 0u);
  EXPECT_EQ(Count(plain, "<path"), 1);
  EXPECT_EQ(Count(plain, "<rect"), 0);
  EXPECT_NE(plain.find("stroke=\"none\" fill=\"rgb(0,0,0)\"/></g>"), std::string::npos);

  setup.backgroundColor = 0x0000FF;
  setup.coversBox = true;
  EXPECT_NE(Svg(setup).find("<rect x=\"20\" y=\"20\" width=\"300\" height=\"120\" stroke=\"none\" "
                           "fill=\"rgb(255,0,0)\"/>"),
            std::string::npos);

  // A single line writes its rectangle even without a background.
  setup.backgroundColor = -1;
  setup.singleLine = true;
  const std::string single = Svg(setup);
  EXPECT_EQ(Count(single, "<rect"), 1);
  EXPECT_NE(single.find("fill=\"none\"/><path"), std::string::npos);

  setup.rotation = 270;
  EXPECT_EQ(Svg(setup).rfind("<g transform=\"rotate(270 20 20)\">", 0), 0u);
  setup.rotation = 0;
  setup.rotation = -90;  // the same turn as 270
  EXPECT_EQ(Svg(setup).rfind("<g transform=\"rotate(270 20 20)\">", 0), 0u);
  setup.rotation = 0;

  // Wider than its box and centred: an empty group.
  setup.horizontal = 1;
  setup.width = 30;
  setup.text = u"Much too wide";
  EXPECT_EQ(Svg(setup), "<g></g>");

  // An empty text, like one that is not drawn, writes an empty group.
  setup.text = u"";
  EXPECT_EQ(Svg(setup), "<g></g>");

  // Reverse: the text colour becomes the background.
  setup = TextSetup{};
  setup.reverse = true;
  setup.textColor = 0x00FF00;
  const std::string reversed = Svg(setup);
  EXPECT_NE(reversed.find("fill=\"rgb(0,255,0)\"/><path"), std::string::npos);
  EXPECT_NE(reversed.find("fill=\"rgb(255,255,255)\"/></g>"), std::string::npos);
}

TEST(TextElementSvg, LineSpacingIsNotApplied) {
  TextSetup setup;
  setup.height = 300;
  setup.text = u"AB\nCD";
  const std::string own = Svg(setup);
  setup.lineSpacing = 200;
  EXPECT_EQ(Svg(setup), own);
}

TEST(TextElementSvg, TextOnlyBackgroundFromTheOutline) {
  TextSetup setup;
  setup.text = u"Ab";
  setup.backgroundColor = 0x00FF00;
  auto label = MakeText(setup);
  const QImage rendered = RenderSvg(*label, 700, 500);
  ASSERT_FALSE(rendered.isNull());
  const Rect ink = DarkBounds(DrawText(setup));
  // The rectangle starts at the box corner and reaches past the ink by the same margin.
  EXPECT_EQ(rendered.pixel(20, 20), qRgb(0, 255, 0));
  EXPECT_EQ(rendered.pixel(ink.Right() + (ink.x - 20) - 3, 21), qRgb(0, 255, 0));
  EXPECT_EQ(rendered.pixel(ink.Right() + (ink.x - 20) + 3, 21), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace kest::test
