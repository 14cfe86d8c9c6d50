// A barcode and a QR Code sent as ZPL graphics, read back from the download, decode with ZXing.


#include <gtest/gtest.h>

#include <memory>

#include "barcode/oned/code128_encoder.h"
#include "barcode/qr/qr_encoder.h"
#include "label/encoders/zpl_encoder.h"
#include "label/page/k_paper.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/zxing_dots.h"

namespace {

using namespace orvane;
using encoders_test::Dots;

// Blank dots on every side of a symbol, which scanners need to find its edges. They make 12
// modules beside the 2-dot Code 128 bars and 6 around the 4-dot QR modules.
constexpr int kQuiet = 24;

// A white picture marked as readable, for the symbol builders to draw into.
Dots Blank(int width, int height) {
  Dots d;
  d.width = width;
  d.height = height;
  d.ok = true;
  d.dots.assign(height, std::vector<bool>(width, false));
  return d;
}

// Draws the encoder's pattern as bars 60 dots high. Each character stands for one module, dark
// where it is '1', so 100 characters give 200 dots plus 48 of margin.
Dots Code128Bars(const std::u16string& value) {
  std::u16string text = value;
  std::u16string pattern;
  std::vector<int> segments;
  BarcodeLib::Code128Encoder().Encode(text, pattern, segments, false);
  const int module = 2;
  Dots d = Blank(int(pattern.size()) * module + 2 * kQuiet, 60);
  for (int y = 0; y < d.height; ++y)
    for (size_t i = 0; i < pattern.size(); ++i)
      for (int m = 0; m < module; ++m) d.dots[y][kQuiet + int(i) * module + m] = pattern[i] == u'1';
  return d;
}

// Enlarges each QR module to 4 x 4 dots; x / module leads from a dot back to its module. A symbol
// 21 modules wide makes a picture of 84 + 48 = 132 dots.
Dots QrModules(const char* value) {
  auto qr = std::make_unique<BarcodeLib::QrEncoder>();
  EXPECT_TRUE(qr->Encode(1, 0, true, -1, value));
  const int module = 4;
  Dots d = Blank(qr->size * module + 2 * kQuiet, qr->size * module + 2 * kQuiet);
  for (int y = 0; y < qr->size * module; ++y)
    for (int x = 0; x < qr->size * module; ++x) d.dots[kQuiet + y][kQuiet + x] = qr->IsDark(x / module, y / module);
  return d;
}

// The graphic of the one element on a page turned by rotation, read back from the ZPL text.
Dots ThroughZpl(const Dots& picture, int32_t rotation) {
  KPaper paper;
  paper.cellWidthDots = 800;
  paper.cellHeightDots = 600;
  paper.rows = paper.columns = 1;
  paper.rotation = rotation;
  ZPLEncoder e(paper, 1, 1);
  e.BeginLabel();
  ElementBitmap element;
  // The picture goes straight in as an element's bitmap, so the test covers the turning and the
  // download without any element drawing.
  element.bitmap = encoders_test::BitmapOf(picture);
  element.anchor = {40, 30};
  e.EncodeElementBitmap(std::move(element));
  e.EndLabel();
  std::string out;
  e.TakeOutput(out);
  const size_t at = out.find("~DGR:");
  // Records the failure here and still returns, so the caller's check of ok decides whether to go
  // on.
  EXPECT_NE(at, std::string::npos);
  return at == std::string::npos ? Dots{} : encoders_test::ReadZplDownload(out.substr(at));
}

TEST(ZplZxing, Code128GraphicDecodes) {
  const Dots bars = Code128Bars(u"KEST-128 zpl");
  // All four quarter turns must leave the bars readable after the trip through the ZPL text.
  for (int32_t rotation : {0, 90, 180, 270}) {
    const Dots back = ThroughZpl(bars, rotation);
    ASSERT_TRUE(back.ok) << rotation;
    EXPECT_EQ(encoders_test::ReadSymbol(back, ZXing::BarcodeFormat::Code128), "KEST-128 zpl") << rotation;
  }
}

TEST(ZplZxing, QrCodeGraphicDecodes) {
  const Dots symbol = QrModules("HTTPS://LABEL.EXAMPLE/42?A=1");
  for (int32_t rotation : {0, 90}) {
    const Dots back = ThroughZpl(symbol, rotation);
    ASSERT_TRUE(back.ok) << rotation;
    EXPECT_EQ(encoders_test::ReadSymbol(back, ZXing::BarcodeFormat::QRCode), "HTTPS://LABEL.EXAMPLE/42?A=1")
        << rotation;
  }
}

}  // namespace

