/*
 * Builds image records with an encoded picture behind them, loads them into KImage and checks the
 * fields, the drawn pixels and the SVG text. The tests state boxes in dots; InDots turns these
 * into record units and MakeImage into a record, so one expected rectangle serves several
 * resolutions. KImage draws from its current bytes, which start as the record's and can be swapped
 * for call bytes, cleared or pointed back. Pictures are decoded when drawn, so a broken one loads
 * normally and simply leaves the surface blank.
 */
#include "label/image/k_image.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/text/text_encode.h"
#include "platform/gfx/image_codec.h"
#include "tests/label/element_drawing.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/png_header.h"

namespace {

using kest::gfx::Argb;
using kest::gfx::Bitmap;
using kest::gfx::testing::CountDark;
using kest::gfx::testing::DarkBounds;
using kest::test::DrawOnWhite;
using kest::test::ExpectRectNear;
using kest::test::ExpectSvgLikeDrawing;
using kest::test::LfxRecord;
using kest::test::PngHeaderOnly;
using kest::test::RecordFor;
using orvane::KImage;
using orvane::KRect;

// The two greys lie between the thresholds used below: 50 is under both and 200 is over both,
// while the automatic threshold has to fall between 60 and 190 to separate them.
constexpr Argb kDarkGrey = 0xFF3C3C3Cu;   // luminance 60
constexpr Argb kLightGrey = 0xFFBEBEBEu;  // luminance 190

// A picture whose left half is `left` and right half `right`, encoded as `mime`.
std::string Picture(Argb left, Argb right, const char* mime = "image/png", int w = 8, int h = 4) {
  // The halves meet at w / 2, so the default 8 x 4 picture has four columns of each colour.
  Bitmap bitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bitmap.SetPixel(x, y, x < w / 2 ? left : right);
  std::string bytes;
  EXPECT_TRUE(kest::gfx::EncodeImage(bitmap, mime, bytes));
  return bytes;
}

// The box is in record units of 1/2540 inch, not dots, and rotation is in degrees.
struct ImageFields {
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t rotation = 0;
  std::string dataSource;
  int32_t blackWhite = 0;
  int32_t threshold = 0;
};

// Inverse of the conversion done on loading: the image ends up with these dots only if it is then
// built with the same dpi.
ImageFields InDots(int32_t dpi, int32_t x, int32_t y, int32_t w, int32_t h) {
  ImageFields f;
  f.x = RecordFor(x, dpi);
  f.y = RecordFor(y, dpi);
  f.width = RecordFor(w, dpi);
  f.height = RecordFor(h, dpi);
  return f;
}

// The picture follows the fixed-size record directly, so the buffer is split at kRecordSize into
// the two ranges the constructor takes. An empty picture gives a second range of length 0.
KImage MakeImage(int32_t dpi, const ImageFields& f, const std::string& picture) {
  LfxRecord r = LfxRecord::Make(kest::test::lfx_code::kImage);
  r.Box(f.x, f.y, f.width, f.height).Rotation(f.rotation).DataSource(f.dataSource);
  r.I32(80, f.blackWhite).I32(84, f.threshold).ImageBytes(picture);
  const std::vector<uint8_t> bytes = r.Bytes();
  return KImage(dpi, bytes.data(), KImage::kRecordSize, bytes.data() + KImage::kRecordSize,
                bytes.size() - KImage::kRecordSize);
}

std::string Svg(KImage& image) {
  std::string out;
  image.WriteSvg(out);
  return out;
}

// Design units are a tenth of the record value, rounded: 127 gives 13 and 505 gives 51. Dots must
// come from the record value itself: 505 x 203 / 2540 = 40.4 gives 40, while going through the
// rounded 51 would give 41. The rotation is brought into one turn: -450 + 720 = 270.
TEST(ImageElement, RecordConvertsAtEachResolution) {
  ImageFields f{.x = 127, .y = 2540, .width = 1000, .height = 505, .rotation = -450,
                .dataSource = "照片", .blackWhite = 1, .threshold = 77};
  const std::string picture = Picture(kDarkGrey, kLightGrey);
  struct Case {
    int32_t dpi, x, y, width, height;
  };
  for (const Case& c : {Case{203, 10, 203, 80, 40}, Case{300, 15, 300, 118, 60}}) {
    SCOPED_TRACE(c.dpi);
    KImage image = MakeImage(c.dpi, f, picture);
    EXPECT_EQ(image.GetKind(), 2);
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_EQ((std::vector<int32_t>{image.x, image.y, image.width, image.height}),
              (std::vector<int32_t>{13, 254, 100, 51}));
    EXPECT_EQ((std::vector<int32_t>{image.xDots, image.yDots, image.widthDots, image.heightDots}),
              (std::vector<int32_t>{c.x, c.y, c.width, c.height}));
    EXPECT_EQ(image.rotation, 270);
    EXPECT_EQ(image.dataSource, u"照片");
    EXPECT_EQ(image.blackWhite, 1);
    EXPECT_EQ(image.threshold, 77);
    ASSERT_EQ(image.recordBytes.size(), picture.size());
    EXPECT_EQ(std::string(image.recordBytes.begin(), image.recordBytes.end()), picture);
    ASSERT_TRUE(image.HasCurrentBytes());
    // A freshly loaded image draws from its own copy of the record's picture, so both pointers
    // must be equal.
    EXPECT_EQ(image.CurrentBytes(), image.recordBytes.data());
    KRect dots, design;
    image.GetDotBounds(dots);
    image.GetBounds(design);
    EXPECT_EQ(dots, (KRect{c.x, c.y, c.x + c.width, c.y + c.height}));
    EXPECT_EQ(design, (KRect{13, 254, 113, 305}));
    // Offset takes dots, so the same shift is expected at both resolutions.
    image.Offset(-5, 7);
    image.GetDotBounds(dots);
    EXPECT_EQ(dots, (KRect{c.x - 5, c.y + 7, c.x - 5 + c.width, c.y + 7 + c.height}));
  }
}

TEST(ImageElement, EachPictureFormatIsStretchedIntoTheBox) {
  for (const char* mime : {"image/png", "image/bmp", "image/jpeg"}) {
    SCOPED_TRACE(mime);
    KImage image = MakeImage(203, InDots(203, 20, 10, 40, 20), Picture(0xFF000000u, 0xFFFF0000u, mime));
    const Bitmap drawn = DrawOnWhite(image, 80, 40, false);
    ExpectRectNear(DarkBounds(drawn), 20, 10, 60, 30);  // black and red are both dark
    // Both samples sit 5 dots inside the outer edges, far from the seam at x = 40 where stretching
    // and JPEG compression mix the colours. The loose colour limits allow for JPEG loss.
    const Argb left = drawn.GetPixel(25, 20);
    const Argb right = drawn.GetPixel(55, 20);
    EXPECT_LT(kest::gfx::RedOf(left), 40);
    EXPECT_GT(kest::gfx::RedOf(right), 200);
    EXPECT_LT(kest::gfx::GreenOf(right), 40);
  }
}

TEST(ImageElement, PositiveRotationsTurnAboutTheTopLeftCorner) {
  struct Case {
    int32_t rotation;
    int left, top, right, bottom;
  };
  // Positive angles turn clockwise with the corner at 40, 40 fixed. At 90 degrees the 30 x 20 box
  // becomes 20 wide and 30 high and lies left of the corner, at 20 to 40 across and 40 to 70 down.
  // Negative angles match their positive equivalents, -90 being 270.
  const Case cases[] = {{0, 40, 40, 70, 60},   {90, 20, 40, 40, 70},   {180, 10, 20, 40, 40},
                        {270, 40, 10, 60, 40}, {-90, 40, 10, 60, 40}, {-270, 20, 40, 40, 70}};
  const std::string black = Picture(0xFF000000u, 0xFF000000u);
  for (int32_t dpi : {203, 300}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "dpi " << dpi << " rotation " << c.rotation);
      ImageFields f = InDots(dpi, 40, 40, 30, 20);
      f.rotation = c.rotation;
      KImage image = MakeImage(dpi, f, black);
      ExpectRectNear(DarkBounds(DrawOnWhite(image, 100, 100, false)), c.left, c.top, c.right,
                     c.bottom);
      ExpectSvgLikeDrawing(image, 100, 100);
      // An unrotated image writes no transform attribute at all.
      EXPECT_EQ(Svg(image).find("transform") != std::string::npos, c.rotation != 0);
    }
  }
}

// The rotation must be combined with the caller's transform, not replace it: the 90-degree box at
// 20 to 40 across moves by 50 to 70 to 90.
TEST(ImageElement, RotationFollowsTheTransformInForce) {
  ImageFields f = InDots(203, 40, 40, 30, 20);
  f.rotation = 90;
  KImage image = MakeImage(203, f, Picture(0xFF000000u, 0xFF000000u));
  Bitmap bitmap(120, 100);
  kest::gfx::Graphics graphics(bitmap);
  graphics.TranslateTransform(50, 0);
  image.Draw(false, graphics);
  EXPECT_EQ(graphics.GetLastStatus(), kest::gfx::Status::Ok);
  // Draw has to put the caller's transform back, or whatever is drawn next on the same surface
  // would be turned too.
  EXPECT_EQ(graphics.GetTransform(), kest::gfx::Matrix(1, 0, 0, 1, 50, 0));
  ExpectRectNear(DarkBounds(bitmap), 70, 40, 90, 70);
}

// Left half dark grey (60), right half light grey (190).
struct Halves {
  bool leftBlack;
  bool rightBlack;
};

Halves DrawnHalves(int32_t blackWhite, int32_t threshold, bool mono) {
  ImageFields f = InDots(203, 0, 0, 40, 20);
  f.blackWhite = blackWhite;
  f.threshold = threshold;
  KImage image = MakeImage(203, f, Picture(kDarkGrey, kLightGrey));
  const Bitmap drawn = DrawOnWhite(image, 40, 20, mono);
  // Each sample is taken 15 dots from the seam at x = 20. A false result means only "not black",
  // so it covers white as well as an unreduced grey.
  return {drawn.GetPixel(5, 10) == 0xFF000000u, drawn.GetPixel(35, 10) == 0xFF000000u};
}

TEST(ImageElement, BlackAndWhiteByFlagOrMonoWithTheStoredOrAutomaticThreshold) {
  struct Case {
    int32_t blackWhite, threshold;
    bool mono;
    bool leftBlack, rightBlack;
  };
  // A dot turns black when its luminance is below the threshold. Stored values from 1 to 254 are
  // used as they are; 0 and 255 select the automatic one.
  const Case cases[] = {
      {1, 0, false, true, false},    // automatic, even in colour drawing
      {1, 255, false, true, false},  // out of 1-254: automatic
      {1, 50, false, false, false},  // both at or above 50: white
      {1, 200, false, true, true},   // both below 200: black
      {0, 200, true, true, true},    // mono reduces without the flag
      {0, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.blackWhite << " " << c.threshold << " " << c.mono);
    const Halves h = DrawnHalves(c.blackWhite, c.threshold, c.mono);
    EXPECT_EQ(h.leftBlack, c.leftBlack);
    EXPECT_EQ(h.rightBlack, c.rightBlack);
  }
  // Colour drawing without the flag keeps the greys.
  ImageFields f = InDots(203, 0, 0, 40, 20);
  // This threshold would turn both halves black if it were applied, so unchanged greys show that
  // it has no effect by itself. The exact comparison relies on PNG being lossless.
  f.threshold = 200;
  KImage image = MakeImage(203, f, Picture(kDarkGrey, kLightGrey));
  const Bitmap drawn = DrawOnWhite(image, 40, 20, false);
  EXPECT_EQ(drawn.GetPixel(5, 10), kDarkGrey);
  EXPECT_EQ(drawn.GetPixel(35, 10), kLightGrey);
}

TEST(ImageElement, NoBytesDrawNothingAndWriteNothing) {
  KImage image = MakeImage(203, InDots(203, 0, 0, 40, 20), "");
  EXPECT_FALSE(image.HasCurrentBytes());
  EXPECT_TRUE(image.recordBytes.empty());
  EXPECT_EQ(CountDark(DrawOnWhite(image, 40, 20, false)), 0);
  EXPECT_EQ(Svg(image), "");
}

TEST(ImageElement, UndecodableOrOversizedPicturesDrawNothing) {
  const std::string png = Picture(0xFF000000u, 0xFF000000u);
  // Besides plain text and a PNG cut in half, two files consist of a header announcing enormous
  // dimensions. At four bytes a pixel, 100000 x 100000 would already take 40 GB.
  const std::string cases[] = {
      "not a picture at all",
      png.substr(0, png.size() / 2),
      PngHeaderOnly(100000, 100000),
      PngHeaderOnly(0x7FFFFFFF, 0x7FFFFFFF),
  };
  for (const std::string& bytes : cases) {
    KImage image = MakeImage(203, InDots(203, 0, 0, 40, 20), bytes);
    // Having bytes says nothing about their being decodable; the failure shows only in the
    // drawing.
    ASSERT_TRUE(image.HasCurrentBytes());
    EXPECT_EQ(CountDark(DrawOnWhite(image, 40, 20, false)), 0);
  }
}

TEST(ImageElement, CallBytesReplaceTheRecordsUntilPointedBack) {
  KImage image = MakeImage(203, InDots(203, 0, 0, 40, 20), Picture(0xFF000000u, 0xFF000000u));
  const std::string white = Picture(0xFFFFFFFFu, 0xFFFFFFFFu);
  // The record's picture is all black and this one all white, so the count of dark dots tells
  // which bytes were drawn: 0 for the call's, all 800 for the record's.
  image.UseCallBytes(reinterpret_cast<const uint8_t*>(white.data()), white.size());
  EXPECT_EQ(CountDark(DrawOnWhite(image, 40, 20, false)), 0);
  image.ClearCurrentBytes();
  EXPECT_FALSE(image.HasCurrentBytes());
  EXPECT_EQ(Svg(image), "");
  // Neither the call bytes nor the clearing touched the record's own picture, so it can be
  // selected again.
  image.UseRecordBytes();
  EXPECT_EQ(CountDark(DrawOnWhite(image, 40, 20, false)), 40 * 20);
  // A null pointer counts as no bytes even when a length comes with it.
  image.UseCallBytes(nullptr, 12);
  EXPECT_FALSE(image.HasCurrentBytes());
}

TEST(ImageElement, SvgCarriesTheCurrentBytesAsPng) {
  // Four different numbers make swapped attributes show up. The rotation centre repeats x and y,
  // the same top left corner the bitmap drawing turns about.
  ImageFields f = InDots(300, 12, 34, 56, 78);
  f.rotation = 30;
  const std::string picture = Picture(0xFF000000u, 0xFFFF0000u, "image/bmp");
  KImage image = MakeImage(300, f, picture);
  std::string base64;
  Base64Encode(picture.data(), picture.size(), base64, false);
  EXPECT_EQ(Svg(image), "<image xlink:href=\"data:image/png;base64," + base64 +
                            "\" x=\"12\" y=\"34\" width=\"56\" height=\"78\" transform=\"rotate(30 12 34)\"/>");
}

}  // namespace
