// Automatic threshold, binarising, 1-bit packing, rotation and scaling of bitmaps.

#include "label/encoders/render/bitmap_convert.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "label/encoders/render/scaled_picture_cache.h"
#include "label/picture/picture_bytes.h"
#include "label/picture/picture_threshold.h"
#include "platform/gfx/image_codec.h"

namespace {

using namespace orvane;
using kest::gfx::Bitmap;
using kest::gfx::MakeArgb;

// Gives a bitmap of one colour, so a test has to set just the dots that matter to it.
Bitmap Filled(int w, int h, kest::gfx::Argb color) {
  Bitmap b(w, h);
  b.Fill(color);
  return b;
}

TEST(AutoThreshold, OneColourKeepsItsColour) {
  EXPECT_EQ(ComputeAutoThreshold(Bitmap()), 1);
  // A dot turns black when its grey lies below the threshold. White gives 254 and 255 < 254 fails,
  // so it stays white; black gives 2 and 0 < 2 holds, so it stays black.
  EXPECT_EQ(ComputeAutoThreshold(Filled(10, 10, kest::gfx::kOpaqueWhite)), 254);
  EXPECT_EQ(ComputeAutoThreshold(Filled(10, 10, kest::gfx::kOpaqueBlack)), 2);
  const kest::gfx::Argb grey = MakeArgb(255, 128, 128, 128);
  // Grey 128 gives its own value as threshold, and 128 < 128 fails, so an even grey turns white
  // below.
  EXPECT_EQ(ComputeAutoThreshold(Filled(4, 4, grey)), 128);

  // Nine dots reach one dot into the second byte of the row, so the loop also looks past the byte
  // edge.
  const Bitmap white = ToMonochromeBitmap(Filled(9, 2, kest::gfx::kOpaqueWhite), true);
  const Bitmap black = ToMonochromeBitmap(Filled(9, 2, kest::gfx::kOpaqueBlack), true);
  const Bitmap greyMono = ToMonochromeBitmap(Filled(9, 2, grey), true);
  for (int x = 0; x < 9; ++x) {
    EXPECT_FALSE(white.GetBit(x, 1));
    EXPECT_TRUE(black.GetBit(x, 1));
    EXPECT_FALSE(greyMono.GetBit(x, 0));
  }
}

TEST(AutoThreshold, HalvesSplitAtSix) {
  Bitmap b = Filled(10, 10, kest::gfx::kOpaqueWhite);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x) b.SetPixel(x, y, kest::gfx::kOpaqueBlack);
  // Each threshold from 1 to 255 would part greys 0 and 255. The exact 6 therefore pins the result
  // of the computation itself, which a change to the algorithm can move without altering this
  // picture.
  EXPECT_EQ(ComputeAutoThreshold(b), 6);
  const Bitmap mono = ToMonochromeBitmap(std::move(b), true);
  ASSERT_EQ(mono.Format(), kest::gfx::PixelFormat::Mono1);
  for (int y = 0; y < 10; ++y) {
    EXPECT_EQ(mono.Row(y)[0], 0xF8);  // five black dots from the most significant bit
    EXPECT_EQ(mono.Row(y)[1], 0x00);  // padding keeps the background
  }
}

TEST(ToMonochrome, ClearBitsForBlackWithPaddingSet) {
  Bitmap b = Filled(3, 4, kest::gfx::kOpaqueWhite);
  for (int y = 0; y < 4; ++y) b.SetPixel(1, y, kest::gfx::kOpaqueBlack);
  const Bitmap mono = ToMonochromeBitmap(std::move(b), false);
  // With blackIsOne false the black dot at x = 1 clears bit 6 and everything else is set: 1011
  // 1111 is 0xBF, of which the low five bits are padding.
  EXPECT_EQ(mono.Row(0)[0], 0xBF);
  // Three dots need one byte, yet the row goes on to at least four, and the bytes after the first
  // must hold the background too.
  EXPECT_EQ(mono.Row(0)[3], 0xFF);
}

TEST(ToMonochrome, TransparentPixelsCountAsWhite) {
  Bitmap b(4, 4, kest::gfx::PixelFormat::Argb32);  // transparent black
  // Four black dots and not one: with one or two the automatic threshold falls to 0 and the column
  // would vanish. The other three columns have black colour channels with zero alpha, so a
  // conversion that ignored alpha would give 0xF0 instead of 0x80.
  for (int y = 0; y < 4; ++y) b.SetPixel(0, y, kest::gfx::kOpaqueBlack);
  const Bitmap mono = ToMonochromeBitmap(std::move(b), true);
  EXPECT_EQ(mono.Row(0)[0], 0x80);
}

TEST(ToMonochrome, OneOrTwoBlackDotsFallBelowTheAutomaticThreshold) {
  // The smoothed histogram of so few dots peaks at 0, and nothing lies below a threshold of 0.
  Bitmap b = Filled(3, 1, kest::gfx::kOpaqueWhite);
  b.SetPixel(1, 0, kest::gfx::kOpaqueBlack);
  EXPECT_EQ(ComputeAutoThreshold(b), 0);
  EXPECT_EQ(ToMonochromeBitmap(std::move(b), true).Row(0)[0], 0x00);
}

TEST(Binarize, ExplicitAndAutomaticThreshold) {
  Bitmap b(2, 1);
  b.SetPixel(0, 0, MakeArgb(255, 127, 127, 127));
  b.SetPixel(1, 0, MakeArgb(255, 128, 128, 128));
  // BinarizeBitmap changes the bitmap it is given, so the greys are cloned before the first call.
  Bitmap automatic = b.Clone();
  // The limit itself counts as white: with 128, grey 127 turns black and grey 128 turns white.
  BinarizeBitmap(b, 128);
  EXPECT_EQ(b.GetPixel(0, 0), kest::gfx::kOpaqueBlack);
  EXPECT_EQ(b.GetPixel(1, 0), kest::gfx::kOpaqueWhite);
  // Both ends of the range, 0 and 255, ask for the automatic threshold instead of being taken
  // literally. The expected colour is worked out from the untouched clone.
  for (int t : {0, 255}) {
    Bitmap c = automatic.Clone();
    BinarizeBitmap(c, t);
    const int expected = ComputeAutoThreshold(automatic);
    EXPECT_EQ(c.GetPixel(0, 0), 127 < expected ? kest::gfx::kOpaqueBlack : kest::gfx::kOpaqueWhite) << t;
  }
}

TEST(CopyToRgb, BlackAndWhiteCopyLeavesTheSource) {
  Bitmap source(4, 40, kest::gfx::PixelFormat::Argb32);
  for (int y = 0; y < 40; ++y) {
    source.SetPixel(0, y, MakeArgb(255, 20, 20, 20));
    source.SetPixel(1, y, MakeArgb(255, 230, 230, 230));
  }
  // The copy is binarised as well as changed in format: grey 20 becomes 0 and grey 230 becomes
  // 255, while the source keeps its greys and its alpha.
  const Bitmap copy = CopyToRgbBitmap(source);
  ASSERT_EQ(copy.Format(), kest::gfx::PixelFormat::Rgb24);
  EXPECT_EQ(copy.GetPixel(0, 0), kest::gfx::kOpaqueBlack);
  EXPECT_EQ(copy.GetPixel(1, 0), kest::gfx::kOpaqueWhite);
  EXPECT_EQ(copy.GetPixel(2, 0), kest::gfx::kOpaqueWhite);  // transparent drawn over white
  EXPECT_EQ(source.GetPixel(0, 0), MakeArgb(255, 20, 20, 20));
  EXPECT_TRUE(CopyToRgbBitmap(Bitmap()).IsNull());
}

TEST(PictureBytes, DecodesPngAndRefusesJunk) {
  Bitmap b = Filled(3, 2, kest::gfx::kOpaqueBlack);
  std::string png;
  ASSERT_TRUE(kest::gfx::EncodeImage(b, "image/png", png));
  const Bitmap decoded = BitmapFromBytes(reinterpret_cast<const uint8_t*>(png.data()), png.size());
  ASSERT_FALSE(decoded.IsNull());
  EXPECT_EQ(decoded.Width(), 3);
  // These four bytes begin as a PNG does and then stop, so recognising the start is not enough for
  // a picture.
  const uint8_t junk[] = {0x89, 'P', 'N', 'G'};
  EXPECT_TRUE(BitmapFromBytes(junk, sizeof junk).IsNull());
  EXPECT_TRUE(BitmapFromBytes(nullptr, 0).IsNull());
  std::string id;
  EXPECT_TRUE(GetEncoderClsid(u"image/png", id));
  EXPECT_TRUE(GetEncoderClsid(u"image/bmp", id));
  // The MIME type is matched with regard to case, unlike the names of printer languages.
  EXPECT_FALSE(GetEncoderClsid(u"image/PNG", id));
}

// A picture is decoded and scaled once a size: later copies are the same pixels, other sizes and
// other bytes are kept apart, bytes that do not decode give white.
TEST(PictureBytes, ScaledPicturesAreKeptBySizeAndBytes) {
  Bitmap b = Filled(4, 2, kest::gfx::kOpaqueWhite);
  b.SetPixel(0, 0, kest::gfx::kOpaqueBlack);
  std::string png, other;
  ASSERT_TRUE(kest::gfx::EncodeImage(b, "image/png", png));
  // The second picture has the same 4 x 2 size and differs in one dot, so a cache that looked at
  // sizes alone would return the wrong pixels.
  b.SetPixel(3, 1, kest::gfx::kOpaqueBlack);
  ASSERT_TRUE(kest::gfx::EncodeImage(b, "image/png", other));
  const auto bytesOf = [](const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); };
  const auto pixels = [](const Bitmap& m) {
    std::vector<kest::gfx::Argb> all;
    for (int y = 0; y < m.Height(); ++y)
      for (int x = 0; x < m.Width(); ++x) all.push_back(m.GetPixel(x, y));
    return all;
  };
  // One size doubles both sides, the other narrows the picture and makes it taller.
  for (const auto& [width, height] : {std::pair{8, 4}, std::pair{3, 5}}) {
    const Bitmap expected =
        ScaleBitmap(BitmapFromBytes(bytesOf(png), png.size()), width, height);
    // The second pass asks for what the first has already produced. Both must equal a fresh decode
    // and scale, so reuse can't be told from the pixels.
    for (int pass = 0; pass < 2; ++pass) {
      const Bitmap scaled = ScaledPicture(bytesOf(png), png.size(), width, height);
      ASSERT_EQ(scaled.Width(), width);
      EXPECT_EQ(pixels(scaled), pixels(expected)) << width << " pass " << pass;
    }
    EXPECT_EQ(pixels(ScaledPicture(bytesOf(other), other.size(), width, height)),
              pixels(ScaleBitmap(BitmapFromBytes(bytesOf(other), other.size()), width, height)));
    // The window is counted in dots of the scaled picture, not of the source: for 8 x 4 it is 7 x
    // 2 at (1, 1), wider than the 4-dot source. It touches the right edge and leaves out one row
    // at the top and one at the bottom.
    const kest::gfx::Rect window{1, 1, width - 1, height - 2};
    // A windowed request follows whole-picture requests for the same bytes and size, so the two
    // must not be mistaken for each other.
    for (int pass = 0; pass < 2; ++pass)
      EXPECT_EQ(pixels(ScaledPicture(bytesOf(png), png.size(), width, height, &window)),
                pixels(ScaleBitmapPart(BitmapFromBytes(bytesOf(png), png.size()), width, height, window)));
  }
  const uint8_t junk[] = {0x89, 'P', 'N', 'G'};
  EXPECT_EQ(pixels(ScaledPicture(junk, sizeof junk, 2, 2)), std::vector<kest::gfx::Argb>(4, kest::gfx::kOpaqueWhite));
  // An empty size gives a null bitmap, whereas undecodable bytes with a real size give a white
  // one.
  EXPECT_TRUE(ScaledPicture(junk, sizeof junk, 0, 2).IsNull());
}

TEST(Rotate, QuarterTurnReportsTheCorner) {
  Bitmap b = Filled(3, 2, kest::gfx::kOpaqueWhite);
  b.SetPixel(2, 0, kest::gfx::kOpaqueBlack);
  kest::gfx::Point p{0, 0};
  const Bitmap turned = RotateBitmap(std::move(b), 90, &p);
  ASSERT_EQ(turned.Width(), 2);
  ASSERT_EQ(turned.Height(), 3);
  // The corner is where the turned picture's top left lies when the turn is made about the origin.
  // A clockwise quarter turn swings the 2-dot height to the left, hence x = -2 and y = 0.
  EXPECT_EQ(p, (kest::gfx::Point{-2, 0}));
  // With h = 2 the dot (2, 0) goes to (2 - 1 - 0, 2), which is (1, 2).
  EXPECT_EQ(turned.GetPixel(1, 2), kest::gfx::kOpaqueBlack);  // (x, y) -> (h - 1 - y, x)
  kest::gfx::Point untouched{7, 8};
  // A caller that has no use for the corner may pass a null pointer.
  EXPECT_EQ(RotateBitmap(Filled(3, 2, kest::gfx::kOpaqueWhite), 180, nullptr).Width(), 3);
  EXPECT_EQ(untouched, (kest::gfx::Point{7, 8}));
}

TEST(Rotate, OddAngleHoldsTheWholePicture) {
  kest::gfx::Point p{0, 0};
  const Bitmap turned = RotateBitmap(Filled(10, 10, kest::gfx::kOpaqueBlack), 45, &p);
  // The diagonal of a 10 x 10 square is 10 * 1.414, about 14.1, which gives 14 dots each way. Half
  // of it lies left of the turning point, hence the corner at x = -7.
  EXPECT_EQ(turned.Width(), 14);
  EXPECT_EQ(turned.Height(), 14);
  EXPECT_EQ(p, (kest::gfx::Point{-7, 0}));
  EXPECT_LT(kest::gfx::Luminance(turned.GetPixel(7, 7)), 128);
  // The turned square stands on its tip, so the corners of the larger canvas are not covered and
  // must be filled with white.
  EXPECT_EQ(turned.GetPixel(0, 0), kest::gfx::kOpaqueWhite);
  EXPECT_TRUE(RotateBitmap(Bitmap(), 45, &p).IsNull());
}

TEST(Scale, OwnSizeReturnsTheSameBitmap) {
  Bitmap b(4, 4);
  // The address of the first row is kept to prove that scaling to the same size hands the moved
  // bitmap's own pixels back without a copy.
  const uint8_t* pixels = b.Row(0);
  const Bitmap same = ScaleBitmap(std::move(b), 4, 4);
  EXPECT_EQ(same.Row(0), pixels);
  const Bitmap bigger = ScaleBitmap(Filled(2, 2, kest::gfx::kOpaqueBlack), 6, 4);
  EXPECT_EQ(bigger.Width(), 6);
  EXPECT_EQ(bigger.GetPixel(3, 2), kest::gfx::kOpaqueBlack);
  EXPECT_TRUE(ScaleBitmap(Bitmap(2, 2), 0, 4).IsNull());
}

}  // namespace
