// A Code 128 and a QR Code sent as IPL, SBPL, PPLA and PPLB graphics, printed back from the job, decode
// with ZXing under every page rotation.


#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "label/encoders/ipl/ipl_encoder.h"
#include "label/encoders/ppl/ppla_encoder.h"
#include "label/encoders/ppl/pplb_encoder.h"
#include "label/encoders/sbpl/sbpl_encoder.h"
#include "label/page/k_paper.h"
#include "tests/encoders/symbol_pictures.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/label_job_readers.h"
#include "tests/support/zxing_dots.h"

namespace {

using namespace orvane;
using encoders_test::Dots;
using encoders_test::DotsOf;

// The one symbol picture at (40, 30) on an 800 x 600 label turned by rotation, printed back.
template <typename Encoder>
Dots Through(const Dots& picture, int32_t rotation) {
  KPaper paper;
  paper.cellWidthDots = 800;
  paper.cellHeightDots = 600;
  paper.rows = paper.columns = 1;
  paper.rotation = rotation;
  // 254 dots an inch are exactly 10 dots a millimetre, so lengths converted between the two stay
  // whole.
  paper.dpi = 254;
  Encoder e(paper, 1, 1);
  // The element has to come between BeginLabel and EndLabel, and the job is taken after the label
  // has ended, so that the reader gets a finished label.
  e.BeginLabel();
  ElementBitmap element;
  element.bitmap = encoders_test::BitmapOf(picture);
  element.anchor = {40, 30};
  e.EncodeElementBitmap(std::move(element));
  e.EndLabel();
  std::string job;
  e.TakeOutput(job);
  kest::test::RasterPicture label;
  // The reader is picked at compile time from the encoder's type. The last branch takes any type
  // not named before it as PPLB, so another encoder needs a branch of its own ahead of it.
  if constexpr (std::is_same_v<Encoder, IPLEncoder>)
    label = kest::test::ReadIplJob(job).label;
  else if constexpr (std::is_same_v<Encoder, SBPLEncoder>)
    label = kest::test::ReadSbplJob(job).label;
  else if constexpr (std::is_same_v<Encoder, PPLAEncoder>)
    label = kest::test::ReadPplaJob(job).label;
  else
    label = kest::test::ReadPplbJob(job).label;
  // A non-fatal check, because the fatal GoogleTest assertions return without a value and can't be
  // used in a function that returns Dots. A job that fails to read is reported here with its
  // error, and the decode is still tried.
  EXPECT_TRUE(label.ok) << label.error;
  return DotsOf(label);
}

template <typename Encoder>
void ExpectSymbolsDecode() {
  // One linear and one matrix symbol: the bars depend on exact widths along one axis, the QR
  // modules on both axes.
  const Dots bars = encoders_test::Code128Bars(u"KEST-128 graphic");
  const Dots qr = encoders_test::QrModules("HTTPS://LABEL.EXAMPLE/42?A=1");
  // The anchor stays the same for each rotation, and the printed label isn't turned back before it
  // is handed to the symbol reader.
  for (int32_t rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    EXPECT_EQ(encoders_test::ReadSymbol(Through<Encoder>(bars, rotation), ZXing::BarcodeFormat::Code128),
              "KEST-128 graphic");
    EXPECT_EQ(encoders_test::ReadSymbol(Through<Encoder>(qr, rotation), ZXing::BarcodeFormat::QRCode),
              "HTTPS://LABEL.EXAMPLE/42?A=1");
  }
}

// Each language is a test of its own, so a failure names the language, and the trace adds the
// rotation.
TEST(IplZxing, SymbolGraphicsDecode) { ExpectSymbolsDecode<IPLEncoder>(); }
TEST(SbplZxing, SymbolGraphicsDecode) { ExpectSymbolsDecode<SBPLEncoder>(); }
TEST(PplaZxing, SymbolGraphicsDecode) { ExpectSymbolsDecode<PPLAEncoder>(); }
TEST(PplbZxing, SymbolGraphicsDecode) { ExpectSymbolsDecode<PPLBEncoder>(); }

}  // namespace

