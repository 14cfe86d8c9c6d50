/*
 * Checks how bitmaps store pixels and how the operations on them move or overwrite those pixels.
 * The storage tests look at raw rows as well as GetPixel, so the byte order, the bit order and the
 * row padding are fixed too. The operation tests build a source with recognisable pixels, run
 * rotation, copying or filling outside a path, and compare positions one by one. Refused input
 * shows as a null bitmap or a false result.
 */
#include "platform/gfx/bitmap.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/gfx/bitmap_ops.h"

namespace kest::gfx {
namespace {

TEST(GfxBitmap, FormatsStrideAndInitialPixels) {
  Bitmap rgb(5, 2);
  ASSERT_FALSE(rgb.IsNull());
  EXPECT_EQ(rgb.Stride(), 20);  // one 32-bit word a pixel
  EXPECT_EQ(rgb.GetPixel(4, 1), kOpaqueWhite);
  rgb.SetPixel(1, 0, MakeArgb(0x80, 10, 20, 30));
  const std::uint8_t* row = rgb.Row(0);
  EXPECT_EQ(row[4], 30);  // memory order B, G, R, then an opaque top byte
  EXPECT_EQ(row[5], 20);
  EXPECT_EQ(row[6], 10);
  EXPECT_EQ(row[7], 0xFF);
  // The alpha of 0x80 is dropped, because Rgb24 pixels read back opaque.
  EXPECT_EQ(rgb.GetPixel(1, 0), MakeArgb(0xFF, 10, 20, 30));

  Bitmap argb(3, 3, PixelFormat::Argb32);
  EXPECT_EQ(argb.GetPixel(0, 0), 0u);
  argb.SetPixel(2, 2, 0x40102030u);  // not premultiplied: kept exactly
  EXPECT_EQ(argb.GetPixel(2, 2), 0x40102030u);

  EXPECT_TRUE(Bitmap(0, 5).IsNull());
  // 2^20 x 2^20 is 2^40 pixels, which must give a null bitmap instead of an overflowed size.
  EXPECT_TRUE(Bitmap(1 << 20, 1 << 20).IsNull());
  // Reads outside the bitmap are answered with null or 0: row 2 is one past the last of two rows.
  EXPECT_EQ(rgb.Row(2), nullptr);
  EXPECT_EQ(rgb.GetPixel(-1, 0), 0u);
}

// Large bitmaps reuse the memory of bitmaps dropped before them, on this thread or another one.
TEST(GfxBitmap, LargeBitmapsStartCleanOnReusedMemory) {
  // The fill colour differs from both starting values, opaque white and zero, so any leftover
  // pixel shows up.
  auto dirty = [](PixelFormat format) {
    Bitmap b(300, 200, format);
    b.Fill(MakeArgb(0x7F, 1, 2, 3));
    return b;
  };
  auto everyPixelIs = [](const Bitmap& b, Argb value) {
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (b.GetPixel(x, y) != value) return false;
    return true;
  };
  // Later rounds can pick up memory released by earlier ones, and the formats alternate so that
  // one may inherit the other's pixels.
  for (int round = 0; round < 3; ++round) {
    { Bitmap dropped = dirty(PixelFormat::Rgb24); }
    EXPECT_TRUE(everyPixelIs(Bitmap(300, 200, PixelFormat::Rgb24), kOpaqueWhite));
    { Bitmap dropped = dirty(PixelFormat::Argb32); }
    EXPECT_TRUE(everyPixelIs(Bitmap(300, 200, PixelFormat::Argb32), 0u));
  }
  // Made here, dropped on a thread that then ends.
  Bitmap moved = dirty(PixelFormat::Rgb24);
  // The bitmap is moved into the thread and destroyed there, so its memory is released on a thread
  // other than the one that made it.
  std::thread([b = std::move(moved)]() mutable { Bitmap gone = std::move(b); }).join();
  std::thread([] { Bitmap kept = Bitmap(300, 200, PixelFormat::Rgb24); }).join();
  Bitmap outlives(300, 200, PixelFormat::Rgb24);
  // The swap lets a bitmap made on the thread live on after the thread has ended, while the one
  // made here is dropped there.
  std::thread([&outlives] { Bitmap local(300, 200); std::swap(local, outlives); }).join();
  EXPECT_TRUE(everyPixelIs(outlives, kOpaqueWhite));
}

TEST(GfxBitmap, MonoPackingAndRowPadding) {
  Bitmap mono(33, 2, PixelFormat::Mono1);
  ASSERT_FALSE(mono.IsNull());
  EXPECT_EQ(mono.Stride(), 8);  // 33 bits -> two 32-bit words
  mono.SetBit(0, 0, true);
  mono.SetBit(9, 0, true);
  mono.SetBit(32, 1, true);
  EXPECT_EQ(mono.Row(0)[0], 0x80);  // leftmost pixel in the top bit
  // Pixel 9 is the second bit of byte 1, hence 0x40; pixel 32 is the first bit of byte 4.
  EXPECT_EQ(mono.Row(0)[1], 0x40);
  EXPECT_EQ(mono.Row(1)[4], 0x80);
  EXPECT_TRUE(mono.GetBit(9, 0));
  EXPECT_EQ(mono.GetPixel(9, 0), kOpaqueWhite);
  EXPECT_EQ(mono.GetPixel(8, 0), kOpaqueBlack);
  mono.Row(1)[0] = 0x01;  // row write, read back by pixel
  EXPECT_TRUE(mono.GetBit(7, 1));
  EXPECT_FALSE(mono.SetBit(33, 0, true));
  mono.SetPixel(3, 1, kOpaqueWhite);
  EXPECT_TRUE(mono.GetBit(3, 1));
}

// A w x h bitmap whose pixel (x, y) holds a unique colour.
Bitmap Numbered(int w, int h, PixelFormat f = PixelFormat::Rgb24) {
  // Colours stay unique only up to 256 pixels a side, since x and y are each cut to one byte.
  Bitmap b(w, h, f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, MakeArgb(0xFF, std::uint8_t(x), std::uint8_t(y), 7));
  return b;
}

int CountBits(const Bitmap& b) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.GetBit(x, y) ? 1 : 0;
  return n;
}

TEST(GfxBitmap, RotateQuarterMapsPixels) {
  const int w = 3, h = 2;
  const Bitmap src = Numbered(w, h);
  const Bitmap r90 = RotateQuarter(src, 90), r180 = RotateQuarter(src, 180), r270 = RotateQuarter(src, 270);
  ASSERT_EQ(r90.Width(), h);
  ASSERT_EQ(r90.Height(), w);
  ASSERT_EQ(r180.Width(), w);
  ASSERT_EQ(r270.Width(), h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Argb c = src.GetPixel(x, y);
      // Quarter turns are clockwise. In the 3 x 2 source, pixel (0, 0) lands at (1, 0) after 90
      // degrees and at (0, 2) after 270.
      EXPECT_EQ(r90.GetPixel(h - 1 - y, x), c);
      EXPECT_EQ(r180.GetPixel(w - 1 - x, h - 1 - y), c);
      EXPECT_EQ(r270.GetPixel(y, w - 1 - x), c);
    }
  EXPECT_TRUE(RotateQuarter(src, 45).IsNull());

  Bitmap mono(10, 3, PixelFormat::Mono1);
  mono.SetBit(9, 0, true);
  const Bitmap m90 = RotateQuarter(mono, 90);
  ASSERT_EQ(m90.Width(), 3);
  EXPECT_TRUE(m90.GetBit(2, 9));
  // Counting the bits shows that the turn leaves no stray ones, for instance in the row padding.
  EXPECT_EQ(CountBits(m90), 1);
}

TEST(GfxBitmap, CopyIntoPlacesCellOneToOneAndClips) {
  Bitmap sheet(10, 10);
  const Bitmap cell = Numbered(4, 3);
  // Only columns 8 and 9 of the sheet exist under the four-column cell; the rest is clipped and
  // the copy still succeeds. At x = 10 nothing overlaps, and the copy reports false.
  ASSERT_TRUE(CopyInto(sheet, cell, 8, 2));
  EXPECT_EQ(sheet.GetPixel(8, 2), cell.GetPixel(0, 0));
  EXPECT_EQ(sheet.GetPixel(9, 4), cell.GetPixel(1, 2));
  EXPECT_EQ(sheet.GetPixel(7, 2), kOpaqueWhite);
  EXPECT_FALSE(CopyInto(sheet, cell, 10, 0));

  Bitmap monoSheet(20, 2, PixelFormat::Mono1);
  Bitmap monoCell(3, 1, PixelFormat::Mono1);
  monoCell.SetBit(0, 0, true);
  monoCell.SetBit(2, 0, true);
  ASSERT_TRUE(CopyInto(monoSheet, monoCell, 5, 1));
  EXPECT_TRUE(monoSheet.GetBit(5, 1));
  EXPECT_FALSE(monoSheet.GetBit(6, 1));
  EXPECT_TRUE(monoSheet.GetBit(7, 1));
}

TEST(GfxBitmap, FillOutsideKeepsOnlyTheRegion) {
  for (PixelFormat format : {PixelFormat::Rgb24, PixelFormat::Argb32}) {
    Bitmap b(10, 8, format);
    b.Fill(0xFFFF0000u);
    Path region;
    region.AddRectangle(RectF{2, 2, 4, 3});
    ASSERT_TRUE(FillOutside(b, region, 0x800000FFu));
    // The fill replaces pixels without blending: Argb32 keeps the alpha of 0x80, while Rgb24
    // stores the colour as opaque.
    const Argb outside = format == PixelFormat::Rgb24 ? 0xFF0000FFu : 0x800000FFu;
    int inside = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool in = x >= 2 && x < 6 && y >= 2 && y < 5;
        inside += in ? 1 : 0;
        ASSERT_EQ(b.GetPixel(x, y), in ? 0xFFFF0000u : outside) << x << "," << y;
      }
    EXPECT_EQ(inside, 12);
  }
  // A rounded region leaves its corners outside.
  Bitmap round(40, 40);
  // Four quarter circles of radius 10, joined by straight edges. The centre of pixel (1, 1) lies
  // about 12 from the arc centre (10, 10), so it is outside, while (20, 1) is under the top edge.
  Path corners;
  corners.AddArc(RectF{0, 0, 20, 20}, 180, 90);
  corners.AddArc(RectF{20, 0, 20, 20}, 270, 90);
  corners.AddArc(RectF{20, 20, 20, 20}, 0, 90);
  corners.AddArc(RectF{0, 20, 20, 20}, 90, 90);
  corners.CloseFigure();
  ASSERT_TRUE(FillOutside(round, corners, kOpaqueBlack));
  EXPECT_EQ(round.GetPixel(1, 1), kOpaqueBlack);
  EXPECT_EQ(round.GetPixel(38, 38), kOpaqueBlack);
  EXPECT_EQ(round.GetPixel(20, 1), kOpaqueWhite);
  EXPECT_EQ(round.GetPixel(20, 20), kOpaqueWhite);

  Bitmap mono(8, 8, PixelFormat::Mono1);
  // One-bit and null bitmaps are refused.
  EXPECT_FALSE(FillOutside(mono, corners, kOpaqueBlack));
  Bitmap none;
  EXPECT_FALSE(FillOutside(none, corners, kOpaqueBlack));
}

}  // namespace
}  // namespace kest::gfx
