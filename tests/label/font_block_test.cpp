/*
 * Builds font blocks byte by byte and checks how they are read back: field offsets, style bits,
 * horizontal scale, conversion to dots and the face name's limit. Tests of the layout go through
 * ReadFontBlock, while the style test sets the fields of a block directly.
 */
#include "label/element/font_block.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace orvane;

// Stores the low byte first: 423 is 0x1A7 and becomes A7 01 00 00. The unsigned cast keeps the
// shifts well defined for negative values.
void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

std::vector<uint8_t> Block(int32_t height, int32_t width, int32_t weight, const std::u16string& face) {
  std::vector<uint8_t> bytes(kFontBlockSize, 0);
  PutInt32(bytes, 0, height);
  PutInt32(bytes, 4, width);
  PutInt32(bytes, 16, weight);
  // A name of 32 units or more fills the field and leaves no terminating zero.
  for (size_t i = 0; i < face.size() && i < 32; ++i) {
    bytes[28 + 2 * i] = static_cast<uint8_t>(face[i] & 0xFF);
    bytes[29 + 2 * i] = static_cast<uint8_t>(face[i] >> 8);
  }
  return bytes;
}

TEST(FontBlock, ReadsTheLogfontLayout) {
  std::vector<uint8_t> bytes = Block(423, 5000, 700, u"宋体");
  PutInt32(bytes, 8, 900);
  // Bytes 20, 22 and 23 are italic, strikeout and character set; byte 21, underline, stays 0.
  bytes[20] = 1;
  bytes[22] = 1;
  bytes[23] = 134;
  FontBlock block;
  ASSERT_TRUE(ReadFontBlock(bytes.data(), bytes.size(), block));
  EXPECT_EQ(block.height, 423);
  EXPECT_EQ(block.width, 5000);
  EXPECT_EQ(block.escapement, 900);
  EXPECT_EQ(block.weight, 700);
  EXPECT_EQ(block.charSet, 134);
  EXPECT_EQ(block.FaceName(), u"宋体");
  EXPECT_EQ(GetFontStyle(block), kFontStyleBold | kFontStyleItalic | kFontStyleStrikeout);
  EXPECT_DOUBLE_EQ(block.HorizontalScale(), 0.5);
  // 4.23 mm at 300 dpi: 49.96 dots.
  EXPECT_EQ(FontBlockInDots(block, 300).height, 50);
  EXPECT_EQ(FontBlockInDots(block, 300).weight, 700);
  EXPECT_FALSE(ReadFontBlock(bytes.data(), kFontBlockSize - 1, block));
  EXPECT_FALSE(ReadFontBlock(nullptr, kFontBlockSize, block));
}

TEST(FontBlock, StyleBitsAndScale) {
  FontBlock block;
  block.weight = 699;
  EXPECT_EQ(GetFontStyle(block), 0);
  block.weight = 700;
  block.underline = 3;
  EXPECT_EQ(GetFontStyle(block), kFontStyleBold | kFontStyleUnderline);
  // Zero and negative widths fall back to 1.0, while 10000 is the true unit scale.
  for (int32_t none : {0, -5, 10000}) {
    block.width = none;
    EXPECT_DOUBLE_EQ(block.HorizontalScale(), 1.0) << none;
  }
  block.width = 15000;
  EXPECT_DOUBLE_EQ(block.HorizontalScale(), 1.5);
}

TEST(FontBlock, FaceNameWithoutTerminatorStopsAtThirtyTwoUnits) {
  const std::u16string longName(40, u'x');
  FontBlock block;
  const std::vector<uint8_t> bytes = Block(100, 0, 400, longName);
  ASSERT_TRUE(ReadFontBlock(bytes.data(), bytes.size(), block));
  EXPECT_EQ(block.FaceName(), std::u16string(32, u'x'));
}

}  // namespace
