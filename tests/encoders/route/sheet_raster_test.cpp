// Sheet pictures as ESC raster bands, ESC bit images and PRBUF images: exact bytes, and the
// pictures read back by the independent reader.

#include "label/encoders/esc/esc_raster.h"

#include <gtest/gtest.h>

#include <string>

#include "label/encoders/dp/prbuf_image.h"
#include "platform/gfx/bitmap.h"
#include "tests/support/sheet_raster_reader.h"

namespace {

using kest::gfx::Bitmap;
using kest::test::RasterPicture;

constexpr kest::gfx::Argb kBlack = 0xFF000000u;

// A white 24-bit sheet with black dots on the listed rows, columns 2..width-3.
Bitmap Sheet(int width, int height, std::initializer_list<int> blackRows) {
  Bitmap b(width, height, kest::gfx::PixelFormat::Rgb24);
  // A 9-dot sheet gets columns 2 to 6 black, so a listed row packs to 0x3E 0x00.
  for (int row : blackRows)
    for (int x = 2; x < width - 2; ++x) b.SetPixel(x, row, kBlack);
  return b;
}

// Takes numbers rather than a literal so that zero bytes survive; a string built from a C literal
// would stop at the first one.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(char(v));
  return s;
}

// Builds the expected band straight from the sheet's pixels, independently of the encoder. The
// width goes out in bytes, low byte first, and the row count must fit one byte: 24 rows of a
// 16-dot sheet start 1D 76 30 00 02 00 18 00, followed by 48 data bytes.
std::string Band(int bytesPerRow, int rows, const Bitmap& sheet, int firstRow) {
  std::string s = Bytes({0x1D, 0x76, 0x30, 0x00, bytesPerRow & 0xFF, bytesPerRow >> 8, rows, 0x00});
  for (int r = firstRow; r < firstRow + rows; ++r)
    for (int i = 0; i < bytesPerRow; ++i) {
      int byte = 0;
      // The leftmost dot takes the highest bit. The width check comes before GetPixel because the
      // last byte of a 9-dot row covers columns 8 to 15, and the seven past the edge must stay 0.
      for (int bit = 0; bit < 8; ++bit)
        if (i * 8 + bit < sheet.Width() && sheet.GetPixel(i * 8 + bit, r) == kBlack) byte |= 0x80 >> bit;
      s.push_back(char(byte));
    }
  return s;
}

const std::string kInit = Bytes({0x1B, 0x40});
const std::string kFeed24 = Bytes({0x1B, 0x4A, 0x18});
const std::string kTrailer = Bytes({0x1B, 0x64, 0x01, 0x1B, 0x72, 0x00, 0x1B, 0x40});

TEST(EscRaster, BandsWithBlackPrintWhiteBandsBeforeThemFeedAndTheLastAreLeftOut) {
  {
    // Black only in rows 0-5 of 30: one full band, nothing for rows 24-29.
    const Bitmap sheet = Sheet(16, 30, {0, 3, 5});
    const std::string expected = kInit + Band(2, 24, sheet, 0) + kFeed24 + kTrailer;
    std::string out;
    ASSERT_TRUE(orvane::EncodeEscPosRaster(sheet.Clone(), 0, out));
    EXPECT_EQ(out, expected);
  }
  {
    // A white first band feeds the paper: the black rows print where the sheet has them.
    const Bitmap sheet = Sheet(16, 48, {30, 47});
    std::string out;
    ASSERT_TRUE(orvane::EncodeEscPosRaster(sheet.Clone(), 0, out));
    EXPECT_EQ(out, kInit + kFeed24 + Band(2, 24, sheet, 24) + kFeed24 + kTrailer);
  }
  {
    // A white band between two printed ones feeds the paper by its height; the short last band
    // prints with its own height.
    const Bitmap sheet = Sheet(9, 80, {1, 50, 75});
    std::string out;
    ASSERT_TRUE(orvane::EncodeEscPosRaster(sheet.Clone(), 0, out));
    // 80 rows make three bands of 24 and one of 8. The two feeds in succession differ: the first
    // follows the printed rows 0-23, the second stands in for the white rows 24-47.
    EXPECT_EQ(out, kInit + Band(2, 24, sheet, 0) + kFeed24 + kFeed24 + Band(2, 24, sheet, 48) + kFeed24 +
                       Band(2, 8, sheet, 72) + Bytes({0x1B, 0x4A, 0x08}) + kTrailer);
    const RasterPicture back = kest::test::ReadEscRaster(out, true);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.height, 80);
    for (int y = 0; y < 80; ++y) EXPECT_EQ(back.At(4, y), y == 1 || y == 50 || y == 75) << y;
  }
}

TEST(EscRaster, BitImagesSendEveryBandWithoutFeeds) {
  const Bitmap sheet = Sheet(9, 30, {28});
  std::string out;
  ASSERT_TRUE(orvane::EncodeEscBitImage(sheet.Clone(), 0, out));
  // The white first band is sent too, and the stream has no trailer. Row 28 is the fifth row of
  // the 6-row second band.
  EXPECT_EQ(out, kInit + Band(2, 24, sheet, 0) + Band(2, 6, sheet, 24));
  const RasterPicture back = kest::test::ReadEscRaster(out, false);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.height, 30);
  EXPECT_TRUE(back.At(2, 28));
  EXPECT_FALSE(back.At(2, 27));
}

TEST(EscRaster, ANullSheetFails) {
  // Text already in the buffer shows that a refused sheet neither clears it nor appends to it.
  std::string out = "kept";
  EXPECT_FALSE(orvane::EncodeEscPosRaster(Bitmap(), 0, out));
  EXPECT_FALSE(orvane::EncodeEscBitImage(Bitmap(), 90, out));
  kest::gfx::Point point;
  EXPECT_FALSE(orvane::EncodePrbufRaster(Bitmap(), 0, out, point));
  EXPECT_EQ(out, "kept");
}

TEST(EscRaster, TheStreamRepeatsOncePerCopyWithinItsBound) {
  std::string job = "ABC";
  // Zero copies count as one: the job stays as it is and the call succeeds.
  EXPECT_TRUE(orvane::RepeatForCopies(job, 0));
  EXPECT_TRUE(orvane::RepeatForCopies(job, 1));
  EXPECT_EQ(job, "ABC");
  EXPECT_TRUE(orvane::RepeatForCopies(job, 3));
  EXPECT_EQ(job, "ABCABCABC");
  // Copies the network asks for may not grow the job past its bound.
  std::string sheet(4096, 'x');
  // The division rounds down, so one more copy is the smallest count of 4096-byte sheets that
  // exceeds the bound. The refused job keeps its single copy.
  EXPECT_FALSE(orvane::RepeatForCopies(sheet, int32_t(orvane::kMaxSheetJobBytes / 4096 + 1)));
  EXPECT_EQ(sheet.size(), 4096u);
}

TEST(EscRaster, TheSheetTurnsByTheNormalisedPageRotation) {
  // A mark in the top-left corner of a 40 x 30 sheet.
  Bitmap sheet(40, 30, kest::gfx::PixelFormat::Rgb24);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) sheet.SetPixel(x, y, kBlack);
  const RasterPicture source = kest::test::PictureOf(sheet);
  struct Case {
    int pageRotation;
    int turn;
  };
  // 450 wraps to 90, while 45 and -90 count as no turn.
  for (const Case c :
       {Case{0, 0}, Case{90, 90}, Case{180, 180}, Case{270, 270}, Case{450, 90}, Case{45, 0}, Case{-90, 0}}) {
    SCOPED_TRACE(c.pageRotation);
    std::string out;
    ASSERT_TRUE(orvane::EncodeEscBitImage(sheet.Clone(), c.pageRotation, out));
    const RasterPicture back = kest::test::ReadEscRaster(out, false);
    ASSERT_TRUE(back.ok) << back.error;
    const RasterPicture expected = kest::test::Turned(source, c.turn);
    ASSERT_EQ(back.height, expected.height);
    // The picture read back may be padded to whole bytes: a quarter turn makes the sheet 30 dots
    // wide, which takes 4 bytes or 32 dots, and the loop demands white in columns 30 and 31.
    ASSERT_GE(back.width, expected.width);
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < back.width; ++x)
        ASSERT_EQ(back.At(x, y), x < expected.width && expected.At(x, y)) << x << "," << y;
  }
}

TEST(Prbuf, OneDotGivesItsBoxAndPoint) {
  // 20 x 10 dots, one black dot at column 5, row 7.
  std::vector<uint8_t> rows(size_t(10) * 4, 0);
  rows[7 * 4] = 0x04;
  std::string out;
  kest::gfx::Point point;
  ASSERT_TRUE((orvane::PrbufImage{rows.data(), 20, 10, 4}.Write(out, point)));
  // After 40 02 come width and height, 1 and 1, high byte first, then the row as white, black and
  // white runs: 0, 1, 0.
  EXPECT_EQ(out, Bytes({0x40, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00}));
  EXPECT_EQ(point.x, 5);
  // The point's y counts up from the bottom edge: 10 - 1 - 7 = 2.
  EXPECT_EQ(point.y, 2);
}

TEST(Prbuf, LongRunsSplitAndEqualRowsGroup) {
  // A box 300 dots wide: rows 0 and 4 hold the box's edge dots, rows 1-3 are equal and white.
  const int width = 300;
  std::vector<uint8_t> rows(size_t(5) * 40, 0);
  const auto set = [&](int row, int x) { rows[size_t(row) * 40 + x / 8] |= uint8_t(0x80 >> (x % 8)); };
  set(0, 0);
  set(4, width - 1);
  orvane::PrbufImage image{rows.data(), 320, 5, 40};
  std::string packed;
  kest::gfx::Point point;
  int w = 0, h = 0;
  ASSERT_TRUE(image.PackRows(packed, point, w, h));
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, 5);
  // 300 white dots become 127 + 127 + 46, with zero-length black runs between them to keep the
  // colours alternating.
  const std::string white = Bytes({0x7F, 0x00, 0x7F, 0x00, 0x2E});
  // The equal rows are written once between two 0xFD bytes, which is -3 as a signed byte, for
  // three rows. The edge rows carry 299 white dots, 127 + 127 + 45, and the row that ends in black
  // closes with a white run of 0.
  EXPECT_EQ(packed, Bytes({0x00, 0x01, 0x7F, 0x00, 0x7F, 0x00, 0x2D}) + Bytes({0xFD}) + white + Bytes({0xFD}) +
                        Bytes({0x7F, 0x00, 0x7F, 0x00, 0x2D, 0x01, 0x00}));
  std::vector<int> runs;
  // ScanRow takes an inclusive column range and returns the run unsplit; the cuts at 127 appear in
  // the packed bytes.
  image.ScanRow(1, 0, width - 1, runs);
  EXPECT_EQ(runs, (std::vector<int>{300}));
}

TEST(Prbuf, WhiteAndOversizedPicturesGiveNothing) {
  std::string out;
  kest::gfx::Point point;
  EXPECT_FALSE(orvane::EncodePrbufRaster(Bitmap(30, 20, kest::gfx::PixelFormat::Rgb24), 0, out, point));
  std::vector<uint8_t> rows(8192 + 4, 0xFF);
  EXPECT_FALSE((orvane::PrbufImage{rows.data(), 65536, 1, 8192}.Write(out, point)));
  EXPECT_TRUE(out.empty());
}

TEST(Prbuf, ThePictureReadsBack) {
  Bitmap sheet(200, 150, kest::gfx::PixelFormat::Rgb24);
  // The margins leave a black box smaller than the sheet, columns 11-199 and rows 4-139, so the
  // returned point matters when the picture is put back on a full sheet.
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x)
      if ((x / 7 + y / 5) % 3 == 0 && x > 10 && y > 3 && y < 140) sheet.SetPixel(x, y, kBlack);
  const RasterPicture source = kest::test::PictureOf(sheet);
  for (int rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    std::string out;
    kest::gfx::Point point;
    ASSERT_TRUE(orvane::EncodePrbufRaster(sheet.Clone(), rotation, out, point));
    const RasterPicture expected = kest::test::Turned(source, rotation);
    size_t used = 0;
    const RasterPicture back = kest::test::ReadPrbuf(out, used, point.x, point.y, expected.width, expected.height);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(used, out.size());
    EXPECT_EQ(back.black, expected.black);
  }
}

}  // namespace
