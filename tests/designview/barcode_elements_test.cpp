#include <gtest/gtest.h>

#include <string>

#include "designview/symbol/d_barcode.h"
#include "designview/symbol/d_barcode_2d.h"
#include "platform/gfx/image_codec.h"
#include "tests/designview/drawing_fixture.h"
#include "tests/support/linear_reader.h"
#include "tests/support/matrix_reader.h"

namespace {

using kest::test::LfxRecord;
using orvane::DBarcode;
using orvane::DBarcode2D;
using orvane::DRect;
using namespace kest::test::lfx_code;

// Device pixels per 0.01 mm of the 203 dpi paper: the print size.
constexpr float kPrintZoom = 203.0f / 2540.0f;

kest::test::LfxFont ArialFont() {
  kest::test::LfxFont font;
  font.height = 300;
  font.width = 10000;
  return font;
}

// A barcode at (500, 500) with the text below its bars.
LfxRecord Barcode(const std::string& symbology, const std::string& text, int32_t module = 2, int32_t bars = 1200,
                  bool check = true) {
  return LfxRecord::Make(kBarcode).Box(500, 500, 0, 0).Symbology(symbology).U8(1, check ? 1 : 0).U8(8, 2).U8(9, 2)
      .I32(28, module).I32(32, bars).I32(36, 300).I32(56, -1).F32(64, 2.0f).Font(ArialFont()).Tails({text});
}

LfxRecord Symbol2D(const std::string& symbology, const std::string& text, int32_t module = 4,
                   const std::string& logo = "") {
  return LfxRecord::Make(kBarcode2D).Box(500, 500, 0, 0).Symbology(symbology).U8(2, 1).I32(32, module)
      .I32(36, module).I32(52, -1).I32(60, 3).I32(68, -1).Font(ArialFont()).Tails({text, "", logo});
}

// The element alone on white with a quiet zone of its origin's offset on every side.
kest::gfx::Bitmap Drawn(orvane::DElement& e, float zoom) {
  DRect b;
  e.GetBounds(b);
  return kest::test::DrawElement(e, int((b.right + 500) * zoom) + 1, int((b.bottom + 500) * zoom) + 1, zoom);
}

struct LinearCase {
  const char* symbology;
  const char* text;
  LinearFormat format;
  const char* decoded;  // what the reader finds in it
};

TEST(DrawingBarcode, EverySymbologyDecodesToItsContentAtZoomOneAndTwo) {
  const LinearCase cases[] = {
      {"Codabar", "123456", LinearFormat::Codabar, "123456"},
      {"Code 39", "KEST-39", LinearFormat::Code39, "KEST-39"},
      {"Code 39 Extended", "kest 39", LinearFormat::Code39Extended, "kest 39"},
      {"Code 93", "KEST93", LinearFormat::Code93, "KEST93"},
      {"Code 128", "Kest-128 ok", LinearFormat::Code128, "Kest-128 ok"},
      {"Code 128 C", "12345678", LinearFormat::Code128, "12345678"},
      {"EAN 8", "1234567", LinearFormat::Ean8, "12345670"},
      {"EAN 13", "690123456789", LinearFormat::Ean13, "6901234567892"},
      {"UPC A", "01234567890", LinearFormat::UpcA, "012345678905"},
      {"UPC E", "0123456", LinearFormat::UpcE, "0123456"},
      {"Interleaved 2 of 5", "12345678", LinearFormat::Itf, "12345678"},
  };
  for (const LinearCase& c : cases) {
    for (float scale : {1.0f, 2.0f}) {
      SCOPED_TRACE(testing::Message() << c.symbology << " zoom " << scale);
      kest::test::ElementReader read;
      auto barcode = read.As<DBarcode>(Barcode(c.symbology, c.text, 2, 1200, c.format != LinearFormat::Code39 &&
                                                                               c.format != LinearFormat::Itf));
      ASSERT_NE(barcode, nullptr);
      ASSERT_NE(barcode->path, nullptr);
      const kest::gfx::Bitmap bitmap = Drawn(*barcode, kPrintZoom * scale);
      const LinearReading reading = ReadLinear(bitmap, c.format);
      ASSERT_TRUE(reading.valid);
      EXPECT_NE(reading.text.find(c.decoded), std::string::npos) << reading.text;
    }
  }
}

TEST(DrawingBarcode, Every2DSymbologyAndTheQrLogoDecodeToTheirContentAtZoomOneAndTwo) {
  kest::gfx::Bitmap red(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) red.SetPixel(x, y, 0xFFD02020u);
  std::string png;
  ASSERT_TRUE(kest::gfx::EncodeImage(red, "image/png", png));
  const std::string text = "KEST 二维码 0123456789";
  struct Case {
    const char* symbology;
    MatrixFormat format;
    std::string logo;
  };
  const Case cases[] = {{"QR Code", MatrixFormat::Qr, ""},
                        {"QR Code", MatrixFormat::Qr, png},
                        {"PDF 417", MatrixFormat::Pdf417, ""},
                        {"Data Matrix", MatrixFormat::DataMatrix, ""}};
  for (const Case& c : cases) {
    for (float scale : {1.0f, 2.0f}) {
      SCOPED_TRACE(testing::Message() << c.symbology << (c.logo.empty() ? "" : " with logo") << " zoom " << scale);
      kest::test::ElementReader read;
      auto symbol = read.As<DBarcode2D>(Symbol2D(c.symbology, text, 4, c.logo));
      ASSERT_NE(symbol, nullptr);
      EXPECT_EQ(symbol->logo != nullptr, !c.logo.empty());
      const kest::gfx::Bitmap bitmap = Drawn(*symbol, kPrintZoom * scale);
      const MatrixReading reading = ReadMatrix(bitmap, c.format);
      ASSERT_TRUE(reading.valid);
      EXPECT_EQ(reading.bytes, text);
      if (c.logo.empty()) continue;
      // The picture fills 80 % of a white box of 23 % of the symbol, in its middle.
      const int symbolWidth = orvane::Zoomed(symbol->width, kPrintZoom * scale);
      int left = bitmap.Width(), right = -1;
      for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
          if (bitmap.GetPixel(x, y) == 0xFFD02020u) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      EXPECT_NEAR(right - left + 1, 0.8 * 0.23 * symbolWidth, 2.0);
      EXPECT_NEAR((left + right) / 2.0, orvane::Zoomed(500, kPrintZoom * scale) + symbolWidth / 2.0, 2.0);
    }
  }
}

TEST(DrawingBarcode, SymbolsThatCannotBeBuiltFallBackToTheirFallbackSize) {
  kest::test::ElementReader read;
  // No module width: never built, 10 x 10 at the origin.
  auto barcode = read.As<DBarcode>(Barcode("Code 128", "ABC", 0));
  ASSERT_NE(barcode, nullptr);
  EXPECT_EQ(barcode->path, nullptr);
  DRect b;
  barcode->GetBounds(b);
  EXPECT_EQ(b, (DRect{500, 500, 510, 510}));
  // An unknown symbology gives no symbol; a 2D symbol then shrinks to ten modules (4 dots each).
  auto symbol = read.As<DBarcode2D>(Symbol2D("Aztec", "ABC", 4));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->path, nullptr);
  EXPECT_EQ(symbol->width, 500);  // 40 dots at 203 dpi
  EXPECT_EQ(symbol->contentHeight, 500);
  // Handles lie on the bounds; the rectangle a hit reports is the bar area.
  orvane::HandleHit hit;
  ASSERT_TRUE(symbol->HitTestHandle(orvane::DPoint{500, 1000}, hit, 1.0f, false));
  EXPECT_EQ(hit.code, orvane::handle_code::kBottomLeft);
  EXPECT_EQ(hit.bounds, (DRect{500, 500, 1000, 1000}));
  // Without content the records are skipped.
  EXPECT_EQ(read.As<DBarcode>(Barcode("Code 128", "")), nullptr);
  // Nothing but white is drawn for them.
  EXPECT_EQ(kest::test::InkBounds(Drawn(*barcode, kPrintZoom)).width, 0);
}

TEST(DrawingBarcode, SetTextRebuildsOnlyForNewValidTexts) {
  kest::test::ElementReader read;
  auto barcode = read.As<DBarcode>(Barcode("EAN 13", "690123456789"));
  ASSERT_NE(barcode, nullptr);
  const auto* built = barcode->path.get();
  EXPECT_FALSE(barcode->SetText(u"690123456789"));
  EXPECT_FALSE(barcode->SetText(u"12345"));
  EXPECT_EQ(barcode->path.get(), built);
  EXPECT_EQ(barcode->text, u"690123456789");
  EXPECT_TRUE(barcode->SetText(u"400638133393"));
  EXPECT_NE(barcode->path.get(), built);
  const LinearReading reading = ReadLinear(Drawn(*barcode, kPrintZoom), LinearFormat::Ean13);
  EXPECT_EQ(reading.text, "4006381333931");

  auto symbol = read.As<DBarcode2D>(Symbol2D("QR Code", "first"));
  ASSERT_NE(symbol, nullptr);
  EXPECT_FALSE(symbol->SetText(u"first"));
  EXPECT_TRUE(symbol->SetText(u"second value"));
  EXPECT_EQ(ReadMatrix(Drawn(*symbol, kPrintZoom), MatrixFormat::Qr).bytes, "second value");
}

TEST(DrawingBarcode, FixedSizeMarginAndBackground) {
  kest::test::ElementReader read;
  // A 2D symbol of 0.05 mm fixed size is built at 10 x 10 dots: 125 units.
  auto tiny = read.As<DBarcode2D>(Symbol2D("QR Code", "ABC").U8(8, 1).I32(20, 5).I32(24, 5));
  ASSERT_NE(tiny, nullptr);
  ASSERT_NE(tiny->path, nullptr);
  EXPECT_EQ(tiny->path->width, 10);
  EXPECT_EQ(tiny->width, 125);
  EXPECT_EQ(tiny->height, 125);

  // A margin of 0.5 mm grows the bounds on every side, and the background covers it.
  auto framed = read.As<DBarcode>(Barcode("Code 128", "M1").I32(56, 0x0000FF).I32(60, 50));
  ASSERT_NE(framed, nullptr);
  DRect b;
  framed->GetBounds(b);
  EXPECT_EQ(b.left, 500 + framed->contentLeft - 50);
  EXPECT_EQ(b.right, 500 + framed->contentLeft + framed->contentWidth + 50);
  const float zoom = 2 * kPrintZoom;
  const kest::gfx::Bitmap red = Drawn(*framed, zoom);
  EXPECT_EQ(red.GetPixel(orvane::Zoomed(b.left, zoom) + 1, orvane::Zoomed(b.top, zoom) + 1), 0xFFFF0000u);
  // A background equal to the bars is none.
  framed->backColor = framed->foreColor;
  EXPECT_EQ(Drawn(*framed, zoom).GetPixel(orvane::Zoomed(b.left, zoom) + 1, orvane::Zoomed(b.top, zoom) + 1),
            kest::gfx::kOpaqueWhite);
}

TEST(DrawingBarcode, ResizingMovesTheModuleWidthInWholeSteps) {
  kest::test::ElementReader read;
  auto barcode = read.As<DBarcode>(Barcode("Code 128", "STEP", 2));
  ASSERT_NE(barcode, nullptr);
  const int32_t width = barcode->width, unit = width / 2;
  // A width that rounds to the same module width changes neither x nor the width.
  barcode->SetBounds(DRect{400, 500, 400 + width + unit / 3, 500 + barcode->height});
  EXPECT_EQ(barcode->x, 500);
  EXPECT_EQ(barcode->width, width);
  EXPECT_EQ(barcode->moduleWidth, 2);
  // Dragging the right edge by two steps gives a module width of 4 and the natural width of it.
  orvane::HandleHit hit;
  hit.code = orvane::handle_code::kRight;
  hit.bounds = DRect{500, 500, 500 + width, 500 + barcode->height};
  barcode->DragHandle(hit, orvane::DragMove{0, 0, 2 * unit, 0}, false);
  EXPECT_EQ(barcode->moduleWidth, 4);
  EXPECT_NEAR(barcode->width, 2 * width, 1);
  // The bars never get lower than 0.1 mm.
  hit.code = orvane::handle_code::kBottom;
  hit.bounds = DRect{500, 500, 500 + barcode->width, 500 + barcode->height};
  barcode->DragHandle(hit, orvane::DragMove{0, 0, 0, -5000}, false);
  EXPECT_EQ(barcode->barHeight, 10);

  // 2D: module sizes stay between 1 and 100.
  auto symbol = read.As<DBarcode2D>(Symbol2D("QR Code", "ABC", 4));
  ASSERT_NE(symbol, nullptr);
  symbol->SetBounds(DRect{0, 0, 1000000, 1000000});
  EXPECT_EQ(symbol->moduleWidth, 100);
  EXPECT_EQ(symbol->moduleHeight, 100);
  symbol->SetBounds(DRect{0, 0, 1, 1});
  EXPECT_EQ(symbol->moduleWidth, 1);
  EXPECT_EQ(symbol->moduleHeight, 1);
  // A QR Code stays square: a drag of the right edge grows both sides by the same steps.
  symbol->moduleWidth = symbol->moduleHeight = 4;
  symbol->Rebuild();
  const int32_t side = symbol->width;
  hit.code = orvane::handle_code::kRight;
  hit.bounds = DRect{0, 0, side, side};
  symbol->DragHandle(hit, orvane::DragMove{0, 0, side / 4, 0}, false);
  EXPECT_EQ(symbol->moduleWidth, 6);
  EXPECT_EQ(symbol->moduleHeight, 6);
  EXPECT_EQ(symbol->width, symbol->height);
}

}  // namespace
