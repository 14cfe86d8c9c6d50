/*
 * Encodes small generated pictures and decodes them again to check which formats keep pixels
 * exactly, which input is refused and what a failed call leaves behind. Pattern supplies the
 * picture and Bytes its encoded form, which tests then decode, damage or compare with a saved
 * file. Header bytes are inspected directly where decoding alone would not show how the picture
 * was stored.
 */
#include "platform/gfx/image_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace kest::gfx {
namespace {

// A checkerboard of black and one colour. In Argb32 the colour has alpha 0x40, so a codec that
// loses or premultiplies alpha fails the exact comparison.
Bitmap Pattern(PixelFormat f = PixelFormat::Rgb24) {
  Bitmap b(7, 5, f);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      b.SetPixel(x, y, (x + y) % 2 ? kOpaqueBlack : MakeArgb(f == PixelFormat::Argb32 ? 0x40 : 0xFF, 200, 30, 90));
  return b;
}

std::string Bytes(const Bitmap& b, const char* mime) {
  std::string out;
  // A failure is reported but does not stop the test; the caller then gets whatever out holds.
  EXPECT_TRUE(EncodeImage(b, mime, out)) << mime;
  return out;
}

TEST(GfxCodec, PngAndBmpRoundTripExactly) {
  for (PixelFormat f : {PixelFormat::Rgb24, PixelFormat::Argb32}) {
    const Bitmap src = Pattern(f);
    const Bitmap back = DecodeImage(Bytes(src, "image/png"));
    ASSERT_FALSE(back.IsNull());
    EXPECT_EQ(back.Format(), f);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) EXPECT_EQ(back.GetPixel(x, y), src.GetPixel(x, y)) << x << "," << y;
  }
  const std::string bmp = Bytes(Pattern(), "image/bmp");
  ASSERT_GT(bmp.size(), 30u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // Byte 28 is 14 bytes of file header plus 14 into the info header. Pixels take 32 bits in memory
  // but are written as 24.
  EXPECT_EQ(std::uint8_t(bmp[28]), 24);  // biBitCount
  const Bitmap back = DecodeImage(bmp);
  ASSERT_FALSE(back.IsNull());
  EXPECT_EQ(back.GetPixel(0, 0), Pattern().GetPixel(0, 0));
  EXPECT_EQ(back.GetPixel(1, 0), kOpaqueBlack);
}

// Component count of the first baseline or progressive frame header.
int JpegComponents(const std::string& jpg) {
  // Starts after the two-byte start marker. From the 0xFF of a frame header, the marker, length,
  // precision, height and width take nine bytes, so the component count is at i + 9.
  for (std::size_t i = 2; i + 9 < jpg.size(); ++i)
    if (std::uint8_t(jpg[i]) == 0xFF && (std::uint8_t(jpg[i + 1]) == 0xC0 || std::uint8_t(jpg[i + 1]) == 0xC2))
      return std::uint8_t(jpg[i + 9]);
  return -1;
}

TEST(GfxCodec, JpegHasThreeComponentsEvenForGreyPictures) {
  Bitmap grey(16, 16);
  grey.Fill(0xFF808080u);
  const std::string jpg = Bytes(grey, "image/jpeg");
  EXPECT_EQ(JpegComponents(jpg), 3);
  const Bitmap back = DecodeImage(jpg);
  ASSERT_FALSE(back.IsNull());
  // JPEG is lossy, so a small difference is allowed.
  EXPECT_NEAR(RedOf(back.GetPixel(8, 8)), 0x80, 2);  // quality 100
}

TEST(GfxCodec, GifDecodes) {
  // 1 x 1 GIF89a, global palette {red, black}, pixel index 0.
  static const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1, 0, 1, 0, 0x80, 0, 0, 255, 0, 0,
                                       0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
  const Bitmap b = DecodeImage(std::string(reinterpret_cast<const char*>(kGif), sizeof kGif));
  ASSERT_FALSE(b.IsNull());
  EXPECT_EQ(b.Width(), 1);
  EXPECT_EQ(b.GetPixel(0, 0), 0xFFFF0000u);
}

TEST(GfxCodec, RefusesCorruptUnknownAndOversize) {
  std::string png = Bytes(Pattern(), "image/png");
  EXPECT_TRUE(DecodeImage("").IsNull());
  EXPECT_TRUE(DecodeImage("not a picture at all").IsNull());
  EXPECT_TRUE(DecodeImage(png.substr(0, 20)).IsNull());
  EXPECT_TRUE(DecodeImage("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>").IsNull());
  // The second argument limits the pixel count, inclusively: 34 refuses this 35-pixel picture and
  // 35 accepts it.
  EXPECT_TRUE(DecodeImage(png, 7 * 5 - 1).IsNull());
  EXPECT_FALSE(DecodeImage(png, 7 * 5).IsNull());
  // A header claiming 60000 x 60000 pixels is refused before decoding.
  Bitmap big(1, 1);
  std::string bmp = Bytes(big, "image/bmp");
  const std::int32_t side = 60000;
  // Offsets 18 and 22 hold the width and height in a BMP. Only the header grows, while the data
  // remains that of one pixel.
  std::memcpy(bmp.data() + 18, &side, 4);
  std::memcpy(bmp.data() + 22, &side, 4);
  EXPECT_TRUE(DecodeImage(bmp).IsNull());
}

TEST(GfxCodec, DecodedBitmapOwnsItsPixels) {
  std::string png = Bytes(Pattern(), "image/png");
  const Bitmap b = DecodeImage(png);
  // Overwrites the encoded bytes in place, so a bitmap that still pointed into them would change.
  png.assign(png.size(), '\0');
  EXPECT_EQ(b.GetPixel(1, 0), kOpaqueBlack);
}

TEST(GfxCodec, EncoderQueryAndFiles) {
  EXPECT_TRUE(EncoderExists("image/png"));
  EXPECT_TRUE(EncoderExists("image/jpeg"));
  EXPECT_TRUE(EncoderExists("image/bmp"));
  // MIME names are matched with their case. GIF can be decoded but has no encoder.
  EXPECT_FALSE(EncoderExists("image/PNG"));
  EXPECT_FALSE(EncoderExists("image/gif"));
  std::string out = "keep";
  EXPECT_FALSE(EncodeImage(Pattern(), "image/tiff", out));
  EXPECT_FALSE(EncodeImage(Bitmap(), "image/png", out));
  // Neither refusal may touch the caller's string.
  EXPECT_EQ(out, "keep");

  const std::filesystem::path file = std::filesystem::temp_directory_path() / "kest_gfx_codec_test.bmp";
  ASSERT_TRUE(SaveImageFile(Pattern(), file.string(), "image/bmp"));
  std::ifstream in(file, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), {});
  // The file must hold the same bytes that EncodeImage produces in memory.
  EXPECT_EQ(data, Bytes(Pattern(), "image/bmp"));
  std::filesystem::remove(file);
  // A directory that does not exist makes the save return false.
  EXPECT_FALSE(SaveImageFile(Pattern(), "/nonexistent-dir/x.png", "image/png"));
}

}  // namespace
}  // namespace kest::gfx
