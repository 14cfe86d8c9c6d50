// ZPL repeat-count compression and the IPL packed raster, byte for byte.

#include <gtest/gtest.h>

#include "label/encoders/graphics/ipl_graphic.h"
#include "label/encoders/graphics/raster_line_packer.h"
#include "label/encoders/graphics/zpl_graphic.h"

namespace {

using namespace orvane;

TEST(ZplCompression, RepeatLetters) {
  const std::pair<int, const char*> cases[] = {{1, ""},    {2, "H"},   {19, "Y"},  {20, "g"},
                                               {21, "gG"}, {45, "hK"}, {400, "z"}, {1000, "zzp"}};
  for (const auto& [count, letters] : cases) {
    std::string text;
    AppendZplRepeatCount(count, text);
    EXPECT_EQ(text, letters) << count;
  }
}

TEST(ZplCompression, RunsOfHexDigits) {
  std::string text;
  CompressZplHex(8, "FFFFFF00", text);
  EXPECT_EQ(text, "LFH0");
  text.clear();
  CompressZplHex(2, "0F", text);
  EXPECT_EQ(text, "0F");
}

TEST(ZplCompression, WhiteDownloadIsOneRun) {
  std::string text = "x";
  ASSERT_TRUE(DownloadZplGraphic(kest::gfx::Bitmap(32, 2, kest::gfx::PixelFormat::Mono1), "TEMP.GRF", text));
  EXPECT_EQ(text, "x~DGR:TEMP.GRF,00008,004,V0");
}

// Expands repeat letters: G..Y count 1..19, g..z 20..400, summed before the digit they repeat.
std::string ExpandZplHex(const std::string& compressed) {
  std::string hex;
  size_t count = 0;
  for (char c : compressed) {
    if (c >= 'G' && c <= 'Y') {
      count += size_t(c - 'G' + 1);
    } else if (c >= 'g' && c <= 'z') {
      count += 20 * size_t(c - 'g' + 1);
    } else {
      hex.append(count == 0 ? 1 : count, c);
      count = 0;
    }
  }
  return hex;
}

// Runs of white, black and doubled-digit bytes that cross row ends, a run past 400 digits and
// bytes of two digits: the download expands to the rows' hexadecimal text, compressed as the text is.
TEST(ZplCompression, DownloadRunsAcrossRowsExpandToTheRows) {
  kest::gfx::Bitmap mono(1000, 7, kest::gfx::PixelFormat::Mono1);
  const int stride = mono.Stride();
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < stride; ++x) {
      static const uint8_t kBytes[] = {0x00, 0x00, 0xFF, 0x11, 0x1F, 0xF0, 0x00, 0xA5};
      uint8_t b = kBytes[(x / (y + 1) + y) % 8];
      if (y == 3 || (y == 4 && x < 100)) b = 0xFF;  // one run of more than 400 digits over a row end
      mono.Row(y)[x] = b;
    }
  std::string hex;
  for (int y = 0; y < 7; ++y) GraphicBytesToHex(mono.Row(y), size_t(stride), hex);
  std::string compressed;
  CompressZplHex(hex.size(), hex.data(), compressed);
  std::string text;
  ASSERT_TRUE(DownloadZplGraphic(std::move(mono), "R.GRF", text));
  const std::string head = "~DGR:R.GRF,00896,128,";
  ASSERT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(head.size()), compressed);
  EXPECT_EQ(ExpandZplHex(compressed), hex);
  EXPECT_LT(compressed.size(), hex.size() / 2);
}

TEST(ZplCompression, RefusesAnythingButOneBit) {
  std::string text;
  EXPECT_FALSE(DownloadZplGraphic(kest::gfx::Bitmap(8, 8), "TEMP.GRF", text));
  EXPECT_FALSE(DownloadZplGraphic(kest::gfx::Bitmap(), "TEMP.GRF", text));
  EXPECT_TRUE(text.empty());
}

std::vector<uint8_t> Packed(const std::vector<std::vector<uint8_t>>& lines) {
  RasterLinePacker p;
  for (const auto& line : lines) p.AddLine(line.data(), int(line.size()));
  if (p.repeatCount > 0) p.FlushRepeat(p.repeatCount);
  return p.output;
}

TEST(IplPacker, CountCodes) {
  RasterLinePacker p;
  p.PutCount(5);
  p.PutCount(200);
  EXPECT_EQ(p.output, (std::vector<uint8_t>{0x85, 0x41, 0xC8}));
}

TEST(IplPacker, LineKinds) {
  const std::vector<uint8_t> blackBottom = {1, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Packed({blackBottom}), (std::vector<uint8_t>{0x25, 0x82, 0x22}));
  EXPECT_EQ(Packed({{1, 0, 1}}), (std::vector<uint8_t>{0x27, 0x85, 0x22}));
  EXPECT_EQ(Packed({{0, 0, 1, 1, 1, 0}}), (std::vector<uint8_t>{0x26, 0x82, 0x83, 0x22}));
  EXPECT_EQ(Packed({{1, 1, 1}}), (std::vector<uint8_t>{0x25, 0x83, 0x22}));
  // Ten white lines: one line and nine repeats.
  EXPECT_EQ(Packed(std::vector<std::vector<uint8_t>>(10, std::vector<uint8_t>(8, 0))),
            (std::vector<uint8_t>{0x22, 0x24, 0x89}));
  // Eight dots of a literal: one whole group of 7 and one of a single dot.
  EXPECT_EQ(Packed({{1, 0, 1, 0, 0, 0, 0, 1}}), (std::vector<uint8_t>{0x27, 0x85, 0x81, 0x22}));
}

TEST(IplGraphic, HeaderAndColumnsFromTheBottom) {
  kest::gfx::Bitmap b(2, 3);  // padded to 8 rows
  for (int y = 0; y < 3; ++y) b.SetPixel(0, y, kest::gfx::kOpaqueBlack);
  std::vector<uint8_t> out = {9};
  ASSERT_TRUE(WriteIplGraphic(std::move(b), out, 5, 200));
  // Column 0 from the bottom: 5 padding dots, then three black: white 5, black 3. Column 1 white.
  EXPECT_EQ(out, (std::vector<uint8_t>{0x21, 0x85, 0x41, 0xD0, 0x22, 0x26, 0x85, 0x83, 0x22, 0x22}));
}

TEST(IplGraphic, RefusesPositionsWithoutACountCode) {
  std::vector<uint8_t> out;
  EXPECT_FALSE(WriteIplGraphic(kest::gfx::Bitmap(2, 2), out, 8192, 0));
  EXPECT_FALSE(WriteIplGraphic(kest::gfx::Bitmap(2, 2), out, 0, 8190));
  EXPECT_FALSE(WriteIplGraphic(kest::gfx::Bitmap(2, 2), out, -1, 0));
  EXPECT_TRUE(out.empty());
}

}  // namespace
