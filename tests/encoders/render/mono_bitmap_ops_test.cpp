// 1-bit turns and cuts against the platform's pixel-by-pixel quarter turn and copy, and 1-bit
// bitmaps through the encoders' 1-bit conversion.

#include <gtest/gtest.h>

#include <utility>

#include "label/encoders/render/bitmap_convert.h"
#include "label/encoders/render/mono_bitmap_ops.h"
#include "platform/gfx/bitmap_ops.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;

// A pattern without symmetry.
Bitmap Patterned(int w, int h) {
  Bitmap source(w, h, PixelFormat::Mono1);
  // For example (2, 0) gives 14 % 5 = 4 and stays clear, while its mirror (0, 2) gives 6 % 5 = 1
  // and is set, so swapped axes show up as differing bits.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) source.SetBit(x, y, (x * 7 + y * 3 + x * y) % 5 < 2);
  return source;
}

// Walks over the size of b and reads a at the same places, so callers first assert that a isn't
// null and that both sizes agree. Padding bits are not compared.
int DifferingBits(const Bitmap& a, const Bitmap& b) {
  int differing = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) differing += a.GetBit(x, y) != b.GetBit(x, y);
  return differing;
}

TEST(MonoBitmapOpsTest, TurnsPixelForPixelAsTheQuarterTurn) {
  // Sizes across byte and word edges.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{9, 17}, std::pair{33, 40}}) {
    const Bitmap source = Patterned(w, h);
    // A turn of 0 is a valid request and must give the whole picture back, not a null bitmap.
    for (int degrees : {0, 90, 180, 270}) {
      SCOPED_TRACE(testing::Message() << w << " x " << h << " turned " << degrees);
      const Bitmap turned = orvane::TurnMonoQuarter(source, degrees);
      const Bitmap expected = kest::gfx::RotateQuarter(source, degrees);
      ASSERT_FALSE(turned.IsNull());
      ASSERT_EQ(turned.Width(), expected.Width());
      ASSERT_EQ(turned.Height(), expected.Height());
      EXPECT_EQ(DifferingBits(turned, expected), 0);
    }
  }
}

TEST(MonoBitmapOpsTest, CutsPixelForPixelAsTheCopy) {
  const Bitmap source = Patterned(45, 20);
  // The parts are the whole bitmap, a start inside a byte, a start on a byte edge, a single row of
  // 32 dots that begins at bit 5 of a byte and ends at the right edge (13 + 32 = 45), and the very
  // last dot.
  for (const kest::gfx::Rect& part : {kest::gfx::Rect{0, 0, 45, 20}, kest::gfx::Rect{3, 2, 17, 9},
                                      kest::gfx::Rect{8, 0, 37, 20}, kest::gfx::Rect{13, 5, 32, 1},
                                      kest::gfx::Rect{44, 19, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << part.x << "," << part.y << " " << part.width << " x " << part.height);
    const Bitmap cut = orvane::CutMono(source, part);
    Bitmap expected(part.width, part.height, PixelFormat::Mono1);
    // The source is drawn shifted back by the part's corner, so that its dot (part.x, part.y)
    // lands on (0, 0). For the part at (13, 5) the offset is (-13, -5), and what falls outside the
    // small bitmap is dropped.
    ASSERT_TRUE(kest::gfx::CopyInto(expected, source, -part.x, -part.y));
    ASSERT_FALSE(cut.IsNull());
    ASSERT_EQ(cut.Width(), part.width);
    ASSERT_EQ(cut.Height(), part.height);
    EXPECT_EQ(DifferingBits(cut, expected), 0);
  }
}

TEST(MonoBitmapOpsTest, RefusesOtherAnglesFormatsAndParts) {
  const Bitmap mono(4, 4, PixelFormat::Mono1);
  EXPECT_TRUE(orvane::TurnMonoQuarter(mono, 45).IsNull());
  EXPECT_TRUE(orvane::TurnMonoQuarter(Bitmap(4, 4, PixelFormat::Rgb24), 90).IsNull());
  EXPECT_TRUE(orvane::TurnMonoQuarter(Bitmap(), 90).IsNull());
  // A part that leaves the bitmap is refused whole instead of being clipped: here 1 + 4 = 5 goes
  // past the width of 4. A negative corner and an empty side are refused likewise.
  EXPECT_TRUE(orvane::CutMono(mono, {1, 1, 4, 1}).IsNull());
  EXPECT_TRUE(orvane::CutMono(mono, {-1, 0, 2, 2}).IsNull());
  EXPECT_TRUE(orvane::CutMono(mono, {0, 0, 0, 2}).IsNull());
  EXPECT_TRUE(orvane::CutMono(Bitmap(4, 4, PixelFormat::Rgb24), {0, 0, 2, 2}).IsNull());
}

// The conversion keeps each pixel (set for black with blackIsOne) and gives the row padding the
// background's value, whatever the padding held.
TEST(MonoBitmapOpsTest, OneBitPassesTheConversionWithItsPaddingMadeBackground) {
  // Widths on and next to the byte edge at 8 and the word edge at 32, and one that needs several
  // words.
  for (int w : {1, 8, 13, 31, 32, 33, 70}) {
    for (bool blackIsOne : {false, true}) {
      SCOPED_TRACE(testing::Message() << "width " << w << (blackIsOne ? ", black is one" : ""));
      Bitmap source = Patterned(w, 3);
      // Padding of mixed bits.
      for (int y = 0; y < 3; ++y)
        for (int x = w; x < source.Stride() * 8; ++x)
          if (x % 3 != 0) source.Row(y)[x >> 3] |= static_cast<uint8_t>(0x80u >> (x & 7));
      // A second pattern serves as reference, because the source is moved into the conversion and
      // its padding has been altered.
      const Bitmap pattern = Patterned(w, 3);
      const Bitmap mono = orvane::ToMonochromeBitmap(std::move(source), blackIsOne);
      ASSERT_EQ(mono.Format(), PixelFormat::Mono1);
      ASSERT_EQ(mono.Width(), w);
      int wrongPixels = 0, wrongPadding = 0;
      for (int y = 0; y < 3; ++y) {
        // A set bit in the source means white. Without blackIsOne the bit is expected as it was;
        // with it the bit is inverted, so a pattern bit of 1 must come out as 0.
        for (int x = 0; x < w; ++x) wrongPixels += mono.GetBit(x, y) != (pattern.GetBit(x, y) != blackIsOne);
        // Padding lies past the width, so it is read from the row bytes: x = 13 is byte 1, shifted
        // right by 2. The background is 0 when black is one, and 1 otherwise.
        for (int x = w; x < mono.Stride() * 8; ++x)
          wrongPadding += ((mono.Row(y)[x >> 3] >> (7 - (x & 7))) & 1) != (blackIsOne ? 0 : 1);
      }
      EXPECT_EQ(wrongPixels, 0);
      EXPECT_EQ(wrongPadding, 0);
    }
  }
}

}  // namespace
