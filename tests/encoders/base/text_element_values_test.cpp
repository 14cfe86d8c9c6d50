// The text element reaches the encoders as its own picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "label/encoders/base/element_values.h"
#include "label/encoders/render/bitmap_convert.h"
#include "label/text/k_label.h"
#include "tests/platform/gfx_test_util.h"
#include "tests/support/lfx_builder.h"

namespace {

// Renders text elements from record bytes and checks both the placement of the picture and its
// pixels. A KLabel is built from the bytes at a given resolution and has to receive its text
// through SetTemplateTexts before there is anything to render. The first test looks at what
// RenderElement hands over; the second draws the same text through CreateMonoBitmap and
// CreateBitmap, brings both to one bit and compares them dot by dot.
TEST(TextElementValues, PictureAtTheBoxCornerWithTheElementsRotation) {
  kest::test::LfxFont font;
  font.height = 500;
  const std::vector<uint8_t> bytes = kest::test::LfxRecord::Make(kest::test::lfx_code::kText)
                                         .Box(254, 508, 2540, 1270)
                                         .Rotation(270)
                                         .Font(font)
                                         .Bytes();
  orvane::KLabel text(300, bytes.data(), bytes.size());
  orvane::ElementBitmap out;
  EXPECT_FALSE(orvane::RenderElement(text, out));  // no text yet

  text.SetTemplateTexts(u"Printed", u"");
  ASSERT_TRUE(orvane::RenderElement(text, out));
  // The box is in 0.01 mm: 254 units are a tenth of an inch, which is 30 dots at 300 dpi, and 508
  // units are 60.
  EXPECT_EQ(out.anchor, (kest::gfx::Point{30, 60}));
  EXPECT_EQ(out.rotation, 270);
  // The picture is not turned. 2540 by 1270 units stay 300 by 150 dots, and the 270 degrees travel
  // beside it in rotation.
  EXPECT_EQ(out.bitmap.Width(), 300);
  EXPECT_EQ(out.bitmap.Height(), 150);
  // Guards against a picture of the right size with nothing drawn in it.
  EXPECT_GT(kest::gfx::testing::CountDark(out.bitmap), 0);
}

// The 1-bit picture made from the text's coverage is, bit for bit, what the encoders' automatic
// threshold makes of the colour picture: faces, sizes, alignments, free and wrapped lines, parts of
// the picture; reversed text takes the colour picture.
TEST(TextElementValues, OneBitPictureIsTheThresholdOfTheColourPicture) {
  struct Case {
    std::u16string text;
    std::u16string face;
    int32_t height;  // font height, 0.01 mm
    int32_t width, boxHeight;
    int32_t horizontal, vertical;
    bool freeText, reverse;
    kest::gfx::Rect window;  // empty: the whole picture
  };
  // The rows differ in more than one setting at a time. The all-space row is the one that must
  // come out without any dark dot, and the last row is the one that must not give a 1-bit picture.
  const std::vector<Case> cases = {
      {u"KEST2026000417", u"Arial", 400, 5400, 500, 0, 0, false, false, {}},
      {u"Kest 标签 A-100", u"Arial", 400, 5400, 500, 1, 1, false, false, {}},
      {u"收货人 张000417", u"黑体", 350, 2800, 650, 2, 2, false, false, {}},
      {u"Order 000417 Lot 2026 Qty 12 pcs Best before 2027", u"宋体", 300, 2000, 1600, 1, 0, false, false, {}},
      {u"Free line 0417", u"Times New Roman", 500, 3000, 600, 0, 0, true, false, {}},
      {u"Part 000417 of the picture", u"Arial", 450, 5000, 700, 1, 1, false, false, {48, 8, 200, 30}},
      {u"   ", u"Arial", 400, 3000, 500, 0, 0, false, false, {}},
      {u"REVERSED 0417", u"Arial", 400, 4000, 500, 1, 1, false, true, {}},
  };
  for (const Case& c : cases) {
    kest::test::LfxFont font;
    font.height = c.height;
    font.face = c.face;
    const std::vector<uint8_t> bytes = kest::test::LfxRecord::Make(kest::test::lfx_code::kText)
                                           .Box(200, 200, c.width, c.boxHeight)
                                           .Font(font)
                                           .U8(2, c.freeText)
                                           .I32(40, c.horizontal)
                                           .I32(44, c.vertical)
                                           .U8(1, c.reverse)
                                           .I32(36, -1)
                                           .Bytes();
    orvane::KLabel text(203, bytes.data(), bytes.size());
    text.SetTemplateTexts(c.text, u"");
    // Narrows each UTF-16 unit to a char, which garbles the Chinese characters. That is acceptable
    // because the string is used just to label failures.
    const std::string what(c.text.begin(), c.text.end());
    // The window ignores the rectangle it is offered and returns the case's own. It holds c by
    // reference, so it must not outlive this pass of the loop. An empty rectangle gives a null
    // window, meaning the whole picture.
    const orvane::CanvasWindow window =
        c.window.width > 0 ? orvane::CanvasWindow([&](const kest::gfx::Rect&) { return c.window; }) : nullptr;
    const kest::gfx::Bitmap mono = text.CreateMonoBitmap(window);
    const kest::gfx::Bitmap expected = orvane::ToMonochromeBitmap(text.CreateBitmap(window), false);
    // Checked first, because two empty pictures would have no differing dots and would pass the
    // comparison below.
    ASSERT_FALSE(expected.IsNull()) << what;
    EXPECT_EQ(mono.Format(), c.reverse ? kest::gfx::PixelFormat::Rgb24 : kest::gfx::PixelFormat::Mono1) << what;
    // Reversed text comes back as Rgb24, so it needs the threshold before GetBit can compare it.
    // The 1-bit pictures take the same path to keep one comparison for all cases.
    const kest::gfx::Bitmap got = orvane::ToMonochromeBitmap(text.CreateMonoBitmap(window), false);
    ASSERT_EQ(got.Width(), expected.Width()) << what;
    ASSERT_EQ(got.Height(), expected.Height()) << what;
    int differing = 0, dark = 0;
    for (int y = 0; y < got.Height(); ++y)
      for (int x = 0; x < got.Width(); ++x) {
        differing += got.GetBit(x, y) != expected.GetBit(x, y);
        // A clear bit is a dark dot in these pictures.
        dark += !expected.GetBit(x, y);
      }
    EXPECT_EQ(differing, 0) << what;
    // Ink must appear exactly when the text holds something besides spaces. Without this, two
    // blank pictures would count as a match; it also shows that the windowed case really covers
    // part of the text.
    EXPECT_EQ(dark > 0, c.text.find_first_not_of(u' ') != std::u16string::npos) << what;
  }
}

}  // namespace
