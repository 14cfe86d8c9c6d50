// Every graphic family's bytes, read back by an independent decoder, hold the dots of the source.

#include <gtest/gtest.h>

#include "label/encoders/graphics/graphic_emitters.h"
#include "tests/support/graphic_decoders.h"

namespace {

using namespace orvane;
using encoders_test::Dots;

// An irregular picture: a frame, a diagonal, and runs that cross byte edges.
Dots Pattern(int width, int height) {
  Dots d;
  d.width = width;
  d.height = height;
  // Set by hand, since no decoder produced this picture.
  d.ok = true;
  d.dots.assign(height, std::vector<bool>(width, false));
  // The top row is black right across but the bottom row has no such border, so in the larger
  // sizes an upside-down result cannot match. The runs from dot 4 to dot 12 cross the byte edge at
  // 8.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      d.dots[y][x] = x == 0 || y == 0 || x == width - 1 || x == y || (y % 5 == 2 && x > 3 && x < 13) ||
                     ((x * 7 + y * 3) % 11 == 0);
  return d;
}

// Each family leaves its data in a different form: Zpl, Cpcl and Sbpl as characters in text, the
// others in bytes.
Dots Decode(GraphicFamily family, const GraphicOutput& out) {
  switch (family) {
    case GraphicFamily::Zpl:
      return encoders_test::ReadZplDownload(out.text);
    case GraphicFamily::Ppl:
      return encoders_test::ReadPcx(out.bytes);
    // The raster carries its own position, so the reader is given the row the graphic was written
    // with.
    case GraphicFamily::Ipl: {
      int x = 0;
      return encoders_test::ReadIplRaster(out.bytes, out.y, x);
    }
    case GraphicFamily::Cpcl:
      return encoders_test::ReadRows(encoders_test::HexToBytes(out.text), out.bytesPerRow, out.rows, true);
    // The last argument differs from Cpcl and Sbpl because the bits are the other way round: here
    // a set bit is white, as the white graphic of 0xFF bytes below shows.
    case GraphicFamily::Row:
      return encoders_test::ReadRows(out.bytes, out.bytesPerRow, out.rows, false);
    // Sbpl counts its rows in blocks of eight, so the dot rows are eight times that number.
    case GraphicFamily::Sbpl:
      return encoders_test::ReadRows(encoders_test::HexToBytes(out.text), out.bytesPerRow, out.rows * 8, true);
  }
  return {};
}

class RoundTrip : public testing::TestWithParam<GraphicFamily> {};

TEST_P(RoundTrip, DecodedDotsMatchTheSource) {
  // The sizes cover a width that ends inside a byte, exact bytes, a single dot, and a wide picture
  // of fewer than eight rows.
  for (const auto& [w, h] : {std::pair{37, 21}, std::pair{8, 8}, std::pair{1, 1}, std::pair{64, 3}}) {
    const Dots source = Pattern(w, h);
    GraphicOutput out;
    out.y = 5;
    kest::gfx::Point position;
    ASSERT_TRUE(BitmapGraphic(GetParam(), encoders_test::BitmapOf(source), 0, &position, out)) << w << "x" << h;
    EXPECT_TRUE(encoders_test::SameDots(source, Decode(GetParam(), out))) << w << "x" << h;
    EXPECT_EQ(position, (kest::gfx::Point{0, 0}));
  }
}

TEST_P(RoundTrip, QuarterTurnTurnsTheDots) {
  const Dots source = Pattern(13, 6);
  GraphicOutput out;
  out.x = 20;  // Ipl: the turn moves the graphic left by its new width
  kest::gfx::Point position;
  ASSERT_TRUE(BitmapGraphic(GetParam(), encoders_test::BitmapOf(source), 90, &position, out));
  // Only the size of this pattern is used; the loop replaces each dot.
  Dots turned = Pattern(6, 13);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 6; ++x) turned.dots[y][x] = source.dots[6 - 1 - x][y];
  EXPECT_TRUE(encoders_test::SameDots(turned, Decode(GetParam(), out)));
  // A clockwise turn about the corner leaves the graphic to the left of it, so the caller gets a
  // shift of -6, the new width. Ipl takes the shift into its own position instead.
  if (GetParam() != GraphicFamily::Ipl) {
    EXPECT_EQ(position, (kest::gfx::Point{-6, 0}));
  }
}

TEST_P(RoundTrip, NullBitmapWritesNothing) {
  GraphicOutput out;
  EXPECT_FALSE(BitmapGraphic(GetParam(), kest::gfx::Bitmap(), 0, nullptr, out));
  EXPECT_TRUE(out.text.empty());
  EXPECT_TRUE(out.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Families, RoundTrip,
                         testing::Values(GraphicFamily::Zpl, GraphicFamily::Ppl, GraphicFamily::Ipl,
                                         GraphicFamily::Cpcl, GraphicFamily::Row, GraphicFamily::Sbpl));

TEST(GraphicWriters, RowAndSbplSizes) {
  // 10 x 3: two bytes a row; one block of 8 rows for SBPL, the last five rows zero.
  kest::gfx::Bitmap b(10, 3);
  b.SetPixel(0, 0, kest::gfx::kOpaqueBlack);
  GraphicOutput row;
  // The writer takes the bitmap over, so the first call gets a clone and the second the original.
  ASSERT_TRUE(BitmapGraphic(GraphicFamily::Row, b.Clone(), 0, nullptr, row));
  EXPECT_EQ(row.bytesPerRow, 2);
  EXPECT_EQ(row.rows, 3);
  EXPECT_EQ(row.bytes.size(), 6u);
  GraphicOutput sbpl;
  ASSERT_TRUE(BitmapGraphic(GraphicFamily::Sbpl, std::move(b), 0, nullptr, sbpl));
  EXPECT_EQ(sbpl.bytesPerRow, 2);
  EXPECT_EQ(sbpl.rows, 1);
  // One block is 8 rows of 2 bytes, or 32 hexadecimal digits. The three real rows take the first
  // 12, and the 20 left are padding.
  ASSERT_EQ(sbpl.text.size(), 32u);
  EXPECT_EQ(sbpl.text.substr(12), std::string(20, '0'));
}

TEST(GraphicWriters, WhitePcxRowIsOneRun) {
  GraphicOutput out;
  ASSERT_TRUE(BitmapGraphic(GraphicFamily::Ppl, kest::gfx::Bitmap(16, 1), 0, nullptr, out));
  // A PCX header is 128 bytes, so one run of two bytes follows it: 0xC0 plus a count of 4, then
  // the white byte 0xFF. The 16 dots need only 2 bytes, but the row is padded to 4.
  ASSERT_EQ(out.bytes.size(), 130u);
  EXPECT_EQ(out.bytes[128], 0xC4);
  EXPECT_EQ(out.bytes[129], 0xFF);
  EXPECT_EQ(out.bytes[66], 4);  // bytes a row: whole 32-bit words
  EXPECT_EQ(out.width, 16);
  EXPECT_EQ(out.height, 1);
}

TEST(GraphicEmitters, UndecodablePictureIsAWhiteGraphicAndNoBytesNothing) {
  const uint8_t junk[] = {1, 2, 3, 4};
  GraphicOutput out;
  ASSERT_TRUE(ImageGraphic(GraphicFamily::Row, junk, sizeof junk, 12, 4, 0, nullptr, out));
  // The requested 12 x 4 dots still come out, as 2 bytes for each of 4 rows.
  EXPECT_EQ(out.bytes, std::vector<uint8_t>(8, 0xFF));
  GraphicOutput none;
  EXPECT_FALSE(ImageGraphic(GraphicFamily::Row, nullptr, 0, 12, 4, 0, nullptr, none));
}

}  // namespace
