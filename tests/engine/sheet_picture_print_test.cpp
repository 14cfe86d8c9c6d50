// DP, ESC and ESC-HPRT print the rendered sheet: the pictures read back from the printer bytes
// match the sheet turned by the page rotation, and the symbols in them decode.

#include <gtest/gtest.h>

#include <string>

#include "engine/context/lfx_context.h"
#include "label/encoders/base/tag_access_password.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/support/linear_reader.h"
#include "tests/support/matrix_reader.h"
#include "tests/support/sheet_raster_reader.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::Print;
using kest::test::RasterPicture;
namespace code = kest::test::lfx_code;

constexpr char kData[] = R"({"code": "KEST-12345", "qr": "HTTPS://LABEL.EXAMPLE/42?A=1"})";

// At 254 dpi (0.1 mm a dot): a 60 x 40 mm label with a Code 128 on top and a QR Code below it; the
// barcode has no text line, so the sheet has no grey edge pixels for the threshold to decide.
LfxTemplate SymbolLabel(const char* language, int32_t rotation) {
  LfxTemplate t;
  t.Cell(6000, 4000).Language(language).Rotation(rotation);
  t.Add(LfxRecord::Make(code::kBarcode)
            .Box(300, 200, 5000, 1000)
            .I32(28, 2)
            .I32(32, 1000)
            .U8(8, 0)
            .F32(64, 3.0f)
            .I32(56, -1)
            .Font(kest::test::LfxFont{})
            .Symbology("Code 128")
            .DataSource("code")
            .Tails({"0000"}));
  t.Add(LfxRecord::Make(code::kBarcode2D)
            .Box(2000, 1500, 2200, 2200)
            .Symbology("QR Code")
            .DataSource("qr")
            .I32(32, 6)
            .I32(36, 6)
            .I32(60, 1)
            .I32(68, -1)
            .Tails({"DEF", "", ""}));
  return t;
}

// The rendered sheet as the encoders see it: dark where the luminance is below 128.
RasterPicture RenderedSheet(orvane::LFXContext& context) {
  kest::gfx::Bitmap sheet;
  const std::string data = kData;
  EXPECT_EQ(context.RenderSheetBitmap(0, 0, 0, 0, 0, data.data(), int32_t(data.size()), sheet), 0);
  return kest::test::PictureOf(sheet);
}

// The rows of `printed` equal those of `expected`, and the rest of expected is white.
void ExpectSameDots(const RasterPicture& printed, const RasterPicture& expected) {
  ASSERT_GE(printed.width, expected.width);
  ASSERT_LE(printed.height, expected.height);
  int differing = 0;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < printed.width; ++x) {
      const bool want = x < expected.width && expected.At(x, y);
      const bool got = y < printed.height && printed.At(x, y);
      if (want != got && ++differing < 5) ADD_FAILURE() << x << "," << y << " want " << want;
    }
  EXPECT_EQ(differing, 0);
}

void ExpectSymbolsDecode(const RasterPicture& printed, int32_t rotation) {
  // Turned back upright: the barcode reader wants its bars vertical.
  const kest::gfx::Bitmap upright = kest::test::BitmapOf(kest::test::Turned(printed, (360 - rotation) % 360));
  EXPECT_EQ(ReadLinear(upright, LinearFormat::Code128).text, "KEST-12345");
  EXPECT_EQ(ReadMatrix(upright, MatrixFormat::Qr).bytes, "HTTPS://LABEL.EXAMPLE/42?A=1");
}

TEST(SheetPicturePrint, EveryRouteCarriesTheTurnedSheetAndItsSymbols) {
  for (const char* language : {"ESC", "esc-hprt", "DP"}) {
    for (int32_t rotation : {0, 90, 180, 270}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(rotation));
      orvane::LFXContext context;
      kest::test::LoadTemplate(context, SymbolLabel(language, rotation));
      std::string out = "old bytes";
      ASSERT_EQ(Print(context, kData, out), 0);
      EXPECT_EQ(context.message, u"成功");
      const RasterPicture expected = kest::test::Turned(RenderedSheet(context), rotation);
      const std::string lang = language;
      RasterPicture printed;
      if (lang == "DP") {
        printed = kest::test::ReadDpPicture(out);
      } else {
        ASSERT_EQ(out.substr(0, 2), "\x1B\x40");
        printed = kest::test::ReadEscRaster(out, lang == "ESC");
      }
      ASSERT_TRUE(printed.ok) << printed.error;
      ExpectSameDots(printed, expected);
      ExpectSymbolsDecode(printed, rotation);
    }
  }
}

TEST(SheetPicturePrint, AQuarterTurnIsNormalisedAsTheEncoderFrameDoes) {
  // 450 turns like 90; -90 and 45 do not turn the sheet.
  struct Case {
    int32_t rotation;
    int32_t turn;
  };
  for (const Case c : {Case{450, 90}, Case{-90, 0}, Case{45, 0}}) {
    SCOPED_TRACE(c.rotation);
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, SymbolLabel("ESC-HPRT", c.rotation));
    std::string out;
    ASSERT_EQ(Print(context, kData, out), 0);
    const RasterPicture printed = kest::test::ReadEscRaster(out, false);
    ASSERT_TRUE(printed.ok) << printed.error;
    ExpectSameDots(printed, kest::test::Turned(RenderedSheet(context), c.turn));
  }
}

TEST(SheetPicturePrint, DpCarriesCopiesAndTagData) {
  LfxTemplate t = SymbolLabel("DP", 0);
  t.Rfid(R"({"mimeType": 1, "text": "3000", "type": 1, "dataSource": "epc"})");
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  for (int32_t copies : {1, 3}) {
    std::string out;
    ASSERT_EQ(Print(context, R"({"epc": "C0FFEE"})", out, copies), 0);
    EXPECT_NE(out.find("TAGFIELD \"@EPC\",2,5\r\nTAGFORMAT \"HEX\"\r\nTAGWRITE \"1000C0FFEE\"\r\n"), std::string::npos);
    const std::string trailer =
        std::string("LAYOUT RUN \"\"\r\n") + (copies == 1 ? "PF\r\n" : "PF3\r\n") + "PRINT KEY OFF\r\n";
    EXPECT_EQ(out.substr(out.size() - trailer.size()), trailer);
  }
}

TEST(SheetPicturePrint, ALockWithoutAnAccessPasswordFailsTheJob) {
  orvane::SetTagAccessPassword("");
  LfxTemplate t = SymbolLabel("DP", 0);
  t.Rfid(R"({"mimeType": 1, "text": "3000", "type": 1, "readonly": 1})");
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  std::string out = "kept";
  EXPECT_EQ(Print(context, "{}", out, 1, 1), -7);
  EXPECT_EQ(context.message, u"RFID数据不正确");
  EXPECT_EQ(out, "kept");
}

TEST(SheetPicturePrint, FailuresOfTheSheetPicture) {
  // A number on a one-label sheet cannot be rendered: every picture route reports the picture failure.
  for (const char* language : {"DP", "ESC", "ESC-HPRT"}) {
    SCOPED_TRACE(language);
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, SymbolLabel(language, 0));
    std::string out = "kept";
    EXPECT_EQ(Print(context, "5", out), -4);
    EXPECT_EQ(context.message, u"转位图失败");
    EXPECT_EQ(out, "kept");
  }
}

}  // namespace
