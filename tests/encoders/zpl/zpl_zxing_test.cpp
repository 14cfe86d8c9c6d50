// A barcode and a QR Code sent as ZPL graphics, read back from the download, decode with ZXing.


#include <gtest/gtest.h>

#include <memory>

#include "label/encoders/zpl/zpl_encoder.h"
#include "label/page/k_paper.h"
#include "tests/encoders/symbol_pictures.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/zxing_dots.h"

namespace {

using namespace orvane;
using encoders_test::Code128Bars;
using encoders_test::Dots;
using encoders_test::QrModules;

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
  element.bitmap = encoders_test::BitmapOf(picture);
  element.anchor = {40, 30};
  e.EncodeElementBitmap(std::move(element));
  e.EndLabel();
  std::string out;
  e.TakeOutput(out);
  const size_t at = out.find("~DGR:");
  EXPECT_NE(at, std::string::npos);
  return at == std::string::npos ? Dots{} : encoders_test::ReadZplDownload(out.substr(at));
}

TEST(ZplZxing, Code128GraphicDecodes) {
  const Dots bars = Code128Bars(u"KEST-128 zpl");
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

