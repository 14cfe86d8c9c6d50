/*
 * Tests nine-grid drawing, resource loading and picture decoding on one generated 30 x 30 picture
 * whose corners, edges and centre differ in colour. The picture is encoded to PNG, written under a
 * temporary resource root and drawn by number, and single pixels of the target then show which
 * part of the source landed there. The geometry is also checked alone, without drawing.
 */
#include "common/image/image_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/image_codec.h"
#include "platform/resources/resource_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using kest::gfx::Argb;
using kest::gfx::Bitmap;
using kest::gfx::Rect;

constexpr Argb kCorner = 0xFFFF0000u, kEdge = 0xFF00FF00u, kCentre = 0xFF0000FFu;

// 30 x 30: 10-pixel corners, edges between them, a 10 x 10 centre, each its own colour.
std::string NineGridPng() {
  Bitmap b(30, 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const int column = x / 10, row = y / 10;
      const bool corner = column != 1 && row != 1, centre = column == 1 && row == 1;
      b.SetPixel(x, y, corner ? kCorner : centre ? kCentre : kEdge);
    }
  }
  std::string png;
  // EXPECT is needed here because a gtest ASSERT returns without a value, which does not compile
  // in a function returning a string.
  EXPECT_TRUE(kest::gfx::EncodeImage(b, "image/png", png));
  return png;
}

// Stores the same picture as bitmap 7 and as png 8, so a test can tell the two resource kinds
// apart by number. The resource root outlives a single test, so TearDown puts the usual one back.
class ResourceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("bitmap/7", NineGridPng());
    dir.Write("png/8", NineGridPng());
    kest::res::SetResourceRoot(dir.path());
  }
  void TearDown() override { kest::res::SetResourceRoot(":/kest"); }
  kest::test::TempDir dir;
};

TEST(NineGrid, CornersKeepTheirSizeAndEdgesStretch) {
  // The target is given as left, top, right, bottom, the pieces as x, y, width, height. The inner
  // rectangle 10..20 leaves 10-pixel margins, so the right corners start at 100 - 10 = 90 and the
  // middle is 100 - 20 = 80 wide and 40 - 20 = 20 high. Corners come first, then edges, and the
  // centre last.
  const std::vector<NineGridPiece> pieces = NineGridPieces(30, 30, {0, 0, 100, 40}, {10, 10, 20, 20});
  ASSERT_EQ(pieces.size(), 9u);
  const Rect expected[] = {{0, 0, 10, 10},  {90, 0, 10, 10},  {0, 30, 10, 10}, {90, 30, 10, 10}, {10, 0, 80, 10},
                           {0, 10, 10, 20}, {90, 10, 10, 20}, {10, 30, 80, 10}, {10, 10, 80, 20}};
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i].dest, expected[i]) << i;
  EXPECT_EQ(pieces[0].source, (Rect{0, 0, 10, 10}));
  EXPECT_EQ(pieces[8].source, (Rect{10, 10, 10, 10}));

  // No top margin: the three top pieces have empty sources and are left out.
  EXPECT_EQ(NineGridPieces(30, 30, {0, 0, 100, 40}, {10, 0, 20, 20}).size(), 6u);
  // An empty inner rectangle gives one piece that stretches the whole picture: edges 5..105 and
  // 6..46 become a size of 100 x 40.
  const std::vector<NineGridPiece> whole = NineGridPieces(30, 30, {5, 6, 105, 46}, {});
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].dest, (Rect{5, 6, 100, 40}));
  EXPECT_EQ(whole[0].source, (Rect{0, 0, 30, 30}));
}

TEST_F(ResourceFolder, NineGridDrawingKeepsCornersUnscaled) {
  Bitmap target(100, 40);
  {
    kest::gfx::Graphics g(target);
    DrawResourceBitmapNineGrid(g, {0, 0, 100, 40}, {10, 10, 20, 20}, 7);
  }
  EXPECT_EQ(target.GetPixel(5, 5), kCorner);
  EXPECT_EQ(target.GetPixel(94, 35), kCorner);
  EXPECT_EQ(target.GetPixel(50, 5), kEdge);
  EXPECT_EQ(target.GetPixel(5, 20), kEdge);
  EXPECT_EQ(target.GetPixel(50, 20), kCentre);
  EXPECT_EQ(target.GetPixel(12, 12), kCentre);  // the centre starts right after the 10-pixel corner

  // Drawing with an empty centre must match a plain stretch in all 4000 pixels.
  Bitmap stretched(100, 40), viaEmptyCentre(100, 40);
  {
    kest::gfx::Graphics a(stretched), b(viaEmptyCentre);
    StretchResourceBitmap(a, {0, 0, 100, 40}, 7);
    DrawResourceBitmapNineGrid(b, {0, 0, 100, 40}, {}, 7);
  }
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(stretched.GetPixel(x, y), viaEmptyCentre.GetPixel(x, y)) << x << "," << y;

  Bitmap plain(50, 50);
  {
    kest::gfx::Graphics g(plain);
    DrawResourceBitmap(g, 20, 20, 7);
    DrawResourceBitmap(g, 0, 0, 99);  // no such resource: nothing drawn
  }
  // A new bitmap starts opaque white. The unscaled picture covers 20..49, so target pixel 35 is
  // source pixel 15, in the centre.
  EXPECT_EQ(plain.GetPixel(5, 5), kest::gfx::kOpaqueWhite);
  EXPECT_EQ(plain.GetPixel(20, 20), kCorner);
  EXPECT_EQ(plain.GetPixel(35, 35), kCentre);
  EXPECT_EQ(plain.GetPixel(49, 49), kCorner);

  const Bitmap png = LoadPngResource(8);
  EXPECT_EQ(png.Width(), 30);
  // Number 7 exists only as a bitmap, and the PNG lookup does not fall back to it.
  EXPECT_TRUE(LoadPngResource(7).IsNull());
}

TEST(ImageHelpers, PicturesFromBytesAndEncoders) {
  EXPECT_TRUE(GdiplusBitmapFromMemory(nullptr, 0).IsNull());
  std::string png = NineGridPng();
  EXPECT_TRUE(GdiplusBitmapFromMemory(png.data(), 0).IsNull());
  const Bitmap decoded = GdiplusBitmapFromMemory(png.data(), png.size());
  png.assign(png.size(), '\0');  // the bitmap keeps its own pixels
  ASSERT_FALSE(decoded.IsNull());
  EXPECT_EQ(decoded.Width(), 30);
  EXPECT_EQ(decoded.GetPixel(15, 15), kCentre);

  std::string id;
  EXPECT_TRUE(FindImageEncoderClsid(u"image/png", id));
  EXPECT_EQ(id, "image/png");
  EXPECT_TRUE(FindImageEncoderClsid(u"image/jpeg", id));
  // Type names are matched with case, and a type without an encoder is refused.
  EXPECT_FALSE(FindImageEncoderClsid(u"IMAGE/PNG", id));
  EXPECT_FALSE(FindImageEncoderClsid(u"image/gif", id));
}

}  // namespace
