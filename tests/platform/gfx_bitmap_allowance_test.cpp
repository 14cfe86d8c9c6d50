// A thread's bitmap allowance: the largest bitmap and all bitmaps together, for bitmaps and decoded
// pictures, with the refusals counted.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/bitmap_allowance.h"
#include "platform/gfx/image_codec.h"

namespace kest::gfx {
namespace {

std::string Encoded(int width, int height, const char* mime) {
  Bitmap picture(width, height);
  picture.Fill(kOpaqueBlack);
  std::string bytes;
  EXPECT_TRUE(EncodeImage(picture, mime, bytes));
  return bytes;
}

TEST(GfxBitmapAllowance, BitmapsBeyondTheLargestOrTheTotalAreRefusedAndCounted) {
  const RefusedBitmaps before = RefusedBitmapsOfThread();
  {
    BitmapAllowanceScope allowance({1000, 1500});
    EXPECT_FALSE(Bitmap(40, 25).IsNull());  // 1000: the largest
    EXPECT_TRUE(Bitmap(40, 26).IsNull());   // 1040: larger
    // An allowance opened inside another leaves the outer one in force.
    BitmapAllowanceScope inner({1'000'000, 1'000'000});
    EXPECT_FALSE(Bitmap(20, 25).IsNull());  // 500 more: the total
    EXPECT_TRUE(Bitmap(1, 1).IsNull());     // nothing left
  }
  const RefusedBitmaps after = RefusedBitmapsOfThread();
  EXPECT_EQ(after.tooLarge - before.tooLarge, 1u);
  EXPECT_EQ(after.overTotal - before.overTotal, 1u);
  // Outside the scope, and on other threads, nothing is limited.
  EXPECT_FALSE(Bitmap(2000, 2000).IsNull());
  BitmapAllowanceScope allowance({40, 1000});
  bool made = false;
  std::thread([&] { made = !Bitmap(100, 100).IsNull(); }).join();
  EXPECT_TRUE(made);
  // A 1-bit row takes whole 32-bit words: 33 pixels count 64.
  EXPECT_FALSE(Bitmap(40, 1).IsNull());
  EXPECT_TRUE(Bitmap(33, 1, PixelFormat::Mono1).IsNull());
}

TEST(GfxBitmapAllowance, LargerPicturesDecodeReducedWhereTheirFormatCan) {
  const std::string jpeg = Encoded(300, 200, "image/jpeg");
  const std::string png = Encoded(300, 200, "image/png");
  const RefusedBitmaps before = RefusedBitmapsOfThread();
  BitmapAllowanceScope allowance({15'000, 1'000'000});
  // JPEG: reduced to fit the largest bitmap, with its shape.
  const Bitmap reduced = DecodeImage(jpeg);
  ASSERT_FALSE(reduced.IsNull());
  EXPECT_LE(reduced.Width() * reduced.Height(), 15'000);
  EXPECT_GE(reduced.Width() * reduced.Height(), 14'000);
  EXPECT_NEAR(double(reduced.Width()) / reduced.Height(), 1.5, 0.05);
  EXPECT_EQ(reduced.GetPixel(reduced.Width() / 2, reduced.Height() / 2) & 0xFFFFFF, 0u);
  // PNG decodes whole or not at all.
  EXPECT_TRUE(DecodeImage(png).IsNull());
  EXPECT_EQ(RefusedBitmapsOfThread().tooLarge - before.tooLarge, 1u);
  EXPECT_FALSE(DecodeImage(Encoded(100, 100, "image/png")).IsNull());
}

}  // namespace
}  // namespace kest::gfx
