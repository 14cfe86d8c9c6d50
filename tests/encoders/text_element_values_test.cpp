// The text element reaches the encoders as its own picture.

#include <gtest/gtest.h>

#include <vector>

#include "label/encoders/element_values.h"
#include "label/text/k_label.h"
#include "tests/platform/gfx_test_util.h"
#include "tests/support/lfx_builder.h"

namespace {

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
  // The record counts in hundredths of a millimetre: 254 is 0.1 inch, which is 30 dots at 300 dots
  // per inch, and 508 gives 60.
  EXPECT_EQ(out.anchor, (kest::gfx::Point{30, 60}));
  EXPECT_EQ(out.rotation, 270);
  // The picture keeps the unturned box size, 2540 x 1270 or 300 x 150 dots; the 270 degrees are
  // handed over apart from it.
  EXPECT_EQ(out.bitmap.Width(), 300);
  EXPECT_EQ(out.bitmap.Height(), 150);
  EXPECT_GT(kest::gfx::testing::CountDark(out.bitmap), 0);
}

}  // namespace
