// The 1D barcode element: its record, drawing in colour and monochrome, its bitmap for the encoders
// and its SVG, each read back by ZXing.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "label/barcode/k_barcode.h"
#include "tests/label/element_drawing.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/linear_reader.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::testing::DarkBounds;
using kest::gfx::testing::IsDark;
using kest::test::DrawOnWhite;
using kest::test::LfxRecord;
using kest::test::RecordFor;
using orvane::KBarcode;
namespace code = kest::test::lfx_code;

// Each test builds a binary record from sizes in template dots, constructs the barcode from it and
// checks the fields, the drawn pixels, the encoder bitmap or the SVG. Make covers the usual path
// and assigns the text last; the record and tail tests construct the element themselves. Expected
// sizes come from the fields or, where they depend on the encoded text, from BuildSymbol. Some
// read-back checks run only when HaveLinearReader reports a reader, and the pixel and size checks
// around them run regardless.
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kRed = 0x0000FF;     // COLORREF: red in the low byte
constexpr int32_t kYellow = 0x00FFFF;

// Record fields in dots at the template resolution (the element's record holds 0.01 mm).
struct Fields {
  int32_t templateDpi = 203;
  std::string symbology = "Code 128";
  int32_t x = 20, y = 30, width = 300, height = 120;
  // Written to the record unconverted, unlike the lengths around it. At equal resolutions the
  // element uses it as it is, even when it is 0.
  int32_t module = 2;  // dots at the template resolution, as stored
  int32_t barHeight = 80;
  int32_t guard = 0;
  int32_t spacingX = 0, spacingY = 0;
  int32_t rotation = 0;
  int32_t barColor = kBlack;
  int32_t background = -1;
  int32_t quietZone = 0;
  float ratio = 3.0f;
  uint8_t checkDigit = 0, showStartStop = 0, fit = 0, textPosition = 2, textAlignment = 2;
  int32_t fontHeight = 24;
};

// The places have to match those KBarcode reads. Bytes 3, 6 and 10 are always 1 and come back as
// graphicOnly, registration and rulesKind in the record test.
std::vector<uint8_t> Record(const Fields& f) {
  const int32_t dpi = f.templateDpi;
  kest::test::LfxFont font;
  font.height = RecordFor(f.fontHeight, dpi);
  LfxRecord r = LfxRecord::Make(code::kBarcode);
  r.Box(RecordFor(f.x, dpi), RecordFor(f.y, dpi), RecordFor(f.width, dpi), RecordFor(f.height, dpi))
      .Rotation(f.rotation)
      .Font(font)
      .Symbology(f.symbology)
      .DataSource("code");
  r.U8(1, f.checkDigit).U8(2, f.showStartStop).U8(3, 1).U8(6, 1).U8(7, f.fit).U8(8, f.textPosition)
      .U8(9, f.textAlignment).U8(10, 1);
  r.I32(28, f.module).I32(32, RecordFor(f.barHeight, dpi)).I32(36, RecordFor(f.guard, dpi))
      .I32(40, RecordFor(f.spacingX, dpi)).I32(44, RecordFor(f.spacingY, dpi))
      .I32(52, f.barColor).I32(56, f.background).I32(60, RecordFor(f.quietZone, dpi)).F32(64, f.ratio);
  return r.Bytes();
}

// Leaving dpi at 0 makes the output resolution the template's, so nothing is rescaled and
// positions in Fields are pixel positions. The page and record buffers end with this call, so the
// element must not rely on them later.
std::unique_ptr<KBarcode> Make(const Fields& f, const std::u16string& text, int32_t dpi = 0) {
  std::array<uint8_t, KBarcode::kPageRecordSize> page{};
  // Low byte first: 203 is stored as 203, 0 and 300 as 44, 1.
  page[40] = static_cast<uint8_t>(f.templateDpi & 0xFF);
  page[41] = static_cast<uint8_t>(f.templateDpi >> 8);
  const std::vector<uint8_t> record = Record(f);
  auto barcode = std::make_unique<KBarcode>(dpi > 0 ? dpi : f.templateDpi, page.data(), page.size(), record.data(),
                                            record.size());
  barcode->text = text;
  return barcode;
}

LinearReading ReadDrawn(KBarcode& barcode, int width, int height, LinearFormat format, bool mono = false) {
  return ReadLinear(DrawOnWhite(barcode, width, height, mono), format);
}

// Going from 300 to 203 dpi scales lengths by 0.677 and rounds them: a bar height of 80 gives
// 54.13, so 54, and a guard of 15 gives 10.15, so 10.
TEST(BarcodeElement, RecordFieldsAtTheOutputResolution) {
  Fields f;
  f.templateDpi = 300;
  f.module = 3;
  f.rotation = 450;
  f.quietZone = 12;
  f.guard = 15;
  const std::vector<uint8_t> record = Record(f);
  std::array<uint8_t, KBarcode::kPageRecordSize> page{};
  page[40] = 300 & 0xFF, page[41] = 300 >> 8;
  KBarcode barcode(203, page.data(), page.size(), record.data(), record.size());
  EXPECT_EQ(barcode.GetKind(), 7);
  EXPECT_EQ(barcode.moduleWidth, 2) << "MulDiv(3, 203, 300)";
  EXPECT_EQ(barcode.rotation, 90);
  EXPECT_EQ(barcode.xDots, 14);  // 20 dots at 300 dpi
  EXPECT_EQ(barcode.barHeight, 54);
  EXPECT_EQ(barcode.quietZone, 8);
  EXPECT_EQ(barcode.guardExtension, 10);
  EXPECT_EQ(barcode.font.height, 16);
  EXPECT_FLOAT_EQ(barcode.wideRatio, 3.0f);
  EXPECT_EQ(barcode.symbology, u"Code 128");
  EXPECT_EQ(barcode.dataSource, u"code");
  EXPECT_EQ(barcode.graphicOnly, 1);
  EXPECT_EQ(barcode.registration, 1);
  EXPECT_EQ(barcode.rulesKind, 1);
  EXPECT_EQ(barcode.textPosition, 2);
  // x is kept in tenths of a millimetre, rounded half up from the record's hundredths: 20 dots at
  // 300 dpi are about 1.69 mm, 169 in the record and 17 here.
  EXPECT_EQ(barcode.x, RecordFor(20, 300) / 10 + (RecordFor(20, 300) % 10 >= 5 ? 1 : 0));
  orvane::KRect dots;
  barcode.GetDotBounds(dots);
  EXPECT_EQ(dots, (orvane::KRect{14, 20, 14 + 203, 20 + 81}));
  // Moves the box in output dots: 14 + 5 = 19 and 20 - 5 = 15.
  barcode.Offset(5, -5);
  barcode.GetDotBounds(dots);
  EXPECT_EQ(dots.left, 19);
  EXPECT_EQ(dots.top, 15);

  // 0.677 rounds up to 1. Cutting it off would give a module width of 0, with which no barcode is
  // drawn.
  f.module = 1;
  EXPECT_EQ(Make(f, u"X", 203)->moduleWidth, 1) << "MulDiv(1, 203, 300) = 1";
  f.rotation = -90;
  EXPECT_EQ(Make(f, u"X", 203)->rotation, 270);
  // The resolutions have to be equal for the last check, since a stored 0 is kept as it is on that
  // path.
  f.templateDpi = 203;
  f.module = 0;
  EXPECT_EQ(Make(f, u"X", 203)->moduleWidth, 0) << "equal resolutions keep the stored value";
}

// Content arrives as UTF-8 and fills both text and defaultText. The empty tail comes last, so
// there is a text it could wrongly clear.
TEST(BarcodeElement, TailsGiveTheTextAndTheRules) {
  const std::vector<uint8_t> record = Record(Fields{});
  KBarcode barcode(203, nullptr, 0, record.data(), record.size());
  const std::string content = "条码123", rules = "[]";
  barcode.LoadDefaultContent(reinterpret_cast<const uint8_t*>(content.data()), content.size());
  barcode.LoadContentRules(reinterpret_cast<const uint8_t*>(rules.data()), rules.size());
  EXPECT_EQ(barcode.text, u"条码123");
  EXPECT_EQ(barcode.defaultText, u"条码123");
  EXPECT_EQ(barcode.contentRules, u"[]");
  barcode.LoadDefaultContent(nullptr, 0);
  EXPECT_EQ(barcode.text, u"条码123") << "an empty tail changes nothing";
}

// The module widths give nearly the same printed size: 2 dots at 203 dpi and 3 dots at 300 dpi are
// both about 0.25 mm. Bar and font heights grow with the resolution too.
TEST(BarcodeElement, DrawnAtPrinterResolutionsReadsBack) {
  if (!HaveLinearReader()) GTEST_SKIP() << "ZXing not built in";
  for (const auto& [dpi, module] : {std::pair{203, 2}, std::pair{300, 3}}) {
    SCOPED_TRACE(dpi);
    Fields f;
    f.templateDpi = dpi;
    f.module = module;
    f.barHeight = dpi / 3;
    f.fontHeight = dpi / 8;
    auto barcode = Make(f, u"KEST-0042");
    const LinearReading reading = ReadDrawn(*barcode, 600, 300, LinearFormat::Code128);
    ASSERT_TRUE(reading.valid);
    EXPECT_EQ(reading.text, "KEST-0042");

    f.symbology = "EAN 13";
    f.guard = 5 * module;
    // Twelve digits go in and thirteen come back. The weighted sum is 20 + 3 * 23 = 89, so the
    // added check digit is 1.
    auto retail = Make(f, u"400638133393");
    const LinearReading ean = ReadDrawn(*retail, 600, 300, LinearFormat::Ean13);
    ASSERT_TRUE(ean.valid);
    EXPECT_EQ(ean.text, "4006381333931");
  }
}

// Monochrome output goes by which of the two colours is lighter: red on yellow becomes black bars
// without a background, and white on black keeps its black rectangle.
TEST(BarcodeElement, ColoursInColourAndMonochrome) {
  Fields f;
  f.textPosition = 0;
  f.quietZone = 6;
  // With a quiet zone of 6 this is pixel 14, 24, the outermost one the background covers; one step
  // further out has to stay white.
  const int bx = f.x - 6, by = f.y - 6;  // a corner of the quiet zone

  f.barColor = kRed;
  f.background = kYellow;
  auto coloured = Make(f, u"ABC");
  Bitmap drawn = DrawOnWhite(*coloured, 400, 200, false);
  EXPECT_EQ(drawn.GetPixel(f.x, f.y + 1), 0xFFFF0000u) << "red bars (the start symbol's first module)";
  EXPECT_EQ(drawn.GetPixel(bx, by), 0xFFFFFF00u) << "yellow background over the quiet zone";
  EXPECT_EQ(drawn.GetPixel(bx - 1, by - 1), kest::gfx::kOpaqueWhite);
  drawn = DrawOnWhite(*coloured, 400, 200, true);
  EXPECT_EQ(drawn.GetPixel(f.x, f.y + 1), kest::gfx::kOpaqueBlack) << "a light background: black bars";
  EXPECT_EQ(drawn.GetPixel(bx, by), kest::gfx::kOpaqueWhite) << "and no background";

  f.barColor = kWhite;
  f.background = kBlack;
  auto inverse = Make(f, u"ABC");
  drawn = DrawOnWhite(*inverse, 400, 200, true);
  EXPECT_EQ(drawn.GetPixel(f.x, f.y + 1), kest::gfx::kOpaqueWhite) << "white bars";
  EXPECT_EQ(drawn.GetPixel(bx, by), kest::gfx::kOpaqueBlack) << "on a black rectangle";

  // Bars on a background of their own colour would be a solid block, so the background is dropped
  // in the drawing and in the SVG alike.
  f.barColor = kRed;
  f.background = kRed;
  auto same = Make(f, u"ABC");
  drawn = DrawOnWhite(*same, 400, 200, false);
  EXPECT_EQ(drawn.GetPixel(bx, by), kest::gfx::kOpaqueWhite) << "a background equal to the bars is none";
  std::string svg;
  same->WriteSvg(svg);
  EXPECT_EQ(svg.find("<rect"), std::string::npos);
}

// The box overrides the stored module width and bar height. FIT takes 68 modules in Code 128, 136
// dots at 2 each, yet the dark area must be exactly 300 wide, about 4.4 dots a module.
TEST(BarcodeElement, FitFillsTheElementBox) {
  Fields f;
  f.fit = 1;
  f.textPosition = 0;
  auto barcode = Make(f, u"FIT");
  const kest::gfx::Rect dark = DarkBounds(DrawOnWhite(*barcode, 400, 200, false));
  EXPECT_EQ(dark, (kest::gfx::Rect{f.x, f.y, f.width, f.height}));
}

// The yellow background is there to show that it isn't written alone: an SVG holding just a
// rectangle would not be empty.
TEST(BarcodeElement, NothingWithoutASymbol) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string symbology;
    int32_t barHeight;
    int32_t module;
  };
  // Zero sizes reach the element unchanged because Make keeps both resolutions equal. The last
  // case has a known symbology but letters, which EAN 13 can't encode.
  const Case cases[] = {{"empty text", u"", "Code 128", 80, 2},
                        {"empty symbology", u"ABC", "", 80, 2},
                        {"bar height 0", u"ABC", "Code 128", 0, 2},
                        {"module width 0", u"ABC", "Code 128", 80, 0},
                        {"unknown symbology", u"ABC", "Code 129", 80, 2},
                        {"refused value", u"ABC", "EAN 13", 80, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fields f;
    f.symbology = c.symbology;
    f.barHeight = c.barHeight;
    f.module = c.module;
    f.background = kYellow;
    auto barcode = Make(f, c.text);
    EXPECT_EQ(kest::gfx::testing::CountDark(DrawOnWhite(*barcode, 400, 200, false)), 0);
    std::string svg;
    barcode->WriteSvg(svg);
    EXPECT_TRUE(svg.empty());
    kest::gfx::Point offset{7, 7};
    EXPECT_TRUE(barcode->CreateBitmap(offset).IsNull());
  }
}

// The bitmap is the path plus the quiet zone of 4 on each side, so 8 more in both directions, and
// the offset -4, -4 leads from the barcode's corner to the bitmap's.
TEST(BarcodeElement, BitmapForTheEncoders) {
  Fields f;
  f.textPosition = 0;
  f.quietZone = 4;
  f.barColor = kRed;
  f.background = kYellow;
  auto barcode = Make(f, u"BITMAP-7");
  kest::gfx::Point offset;
  const Bitmap bitmap = barcode->CreateBitmap(offset);
  ASSERT_FALSE(bitmap.IsNull());
  EXPECT_EQ(bitmap.Format(), kest::gfx::PixelFormat::Rgb24);
  EXPECT_EQ(offset, (kest::gfx::Point{-4, -4}));
  BarcodeLib::BarcodePath path;
  ASSERT_TRUE(barcode->BuildSymbol(path));
  EXPECT_EQ(bitmap.Width(), path.width + 8);
  EXPECT_EQ(bitmap.Height(), path.height + 8);
  // The first bar starts right after the margin, at column 4; pixel 1, 1 lies inside the margin.
  EXPECT_EQ(bitmap.GetPixel(4, 5), kest::gfx::kOpaqueBlack) << "black bars whatever the colours";
  EXPECT_EQ(bitmap.GetPixel(1, 1), kest::gfx::kOpaqueWhite);
  if (HaveLinearReader()) {
    const LinearReading reading = ReadLinear(bitmap, LinearFormat::Code128);
    ASSERT_TRUE(reading.valid);
    EXPECT_EQ(reading.text, "BITMAP-7");
  }

  f.rotation = 90;
  kest::gfx::Point turned;
  EXPECT_FALSE(Make(f, u"BITMAP-7")->CreateBitmap(turned).IsNull());
  // The corner offset turns with the barcode: (x, y) becomes (-y, x) at 90 degrees, so -4, -4
  // becomes 4, -4.
  EXPECT_EQ(turned, (kest::gfx::Point{4, -4}));

  f.barColor = kWhite;
  f.background = kBlack;
  f.rotation = 0;
  const Bitmap inverse = Make(f, u"BITMAP-7")->CreateBitmap(offset);
  EXPECT_EQ(inverse.GetPixel(1, 1), kest::gfx::kOpaqueBlack) << "light bars on dark: white on black";
  EXPECT_EQ(inverse.GetPixel(4, 5), kest::gfx::kOpaqueWhite);
}

// At 90 degrees the bars run to the left of the corner, from 200 - 80 = 120 to 200, and the length
// of the barcode runs down from y. An x of 20 would put most of it off the canvas.
TEST(BarcodeElement, RotationTurnsAboutTheCorner) {
  Fields f;
  f.x = 200;
  f.textPosition = 0;
  f.rotation = 90;
  auto turned = Make(f, u"TURN");
  const kest::gfx::Rect dark = DarkBounds(DrawOnWhite(*turned, 400, 400, false));
  BarcodeLib::BarcodePath path;
  ASSERT_TRUE(turned->BuildSymbol(path));
  EXPECT_EQ(dark, (kest::gfx::Rect{f.x - f.barHeight, f.y, f.barHeight, path.width}));

  // -90 is the same turn as 270, in the drawing and in the SVG.
  f.rotation = -90;
  // TURN is 79 modules, 158 dots long, so the upward turn reaches from y 30 to -128 and just the
  // 30 rows below the canvas top remain.
  auto negative = Make(f, u"TURN");
  EXPECT_EQ(negative->rotation, 270);
  // Turned up from its corner: what is left of the 400 x 400 canvas runs from its top to the corner.
  EXPECT_EQ(DarkBounds(DrawOnWhite(*negative, 400, 400, false)), (kest::gfx::Rect{f.x, 0, f.barHeight, f.y}));
  // Set so that the SVG has a rectangle. The transform must show the normalised 270, not the -90
  // that was stored.
  f.background = kYellow;
  std::string svg;
  Make(f, u"TURN")->WriteSvg(svg);
  EXPECT_NE(svg.find("<rect"), std::string::npos);
  EXPECT_NE(svg.find("rotate(270 "), std::string::npos) << svg;
}

// Checks the SVG in three ways: by its markup, by comparing its rendering with the drawing, and by
// reading the rendering back.
TEST(BarcodeElement, SvgRendersLikeTheDrawingAndReadsBack) {
  Fields f;
  f.background = kYellow;
  f.quietZone = 8;
  auto barcode = Make(f, u"SVG 128");
  std::string svg;
  barcode->WriteSvg(svg);
  // The background has to be the first element, because SVG paints in order and it would otherwise
  // hide the bars.
  EXPECT_EQ(svg.rfind("<rect", 0), 0u) << svg.substr(0, 80);
  EXPECT_NE(svg.find("<path d=\"M"), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"none\""), std::string::npos);
  EXPECT_NE(svg.find("fill=\"rgb(0,0,0)\""), std::string::npos);
  kest::test::ExpectSvgLikeDrawing(*barcode, 400, 220);
  const QImage rendered = kest::test::RenderSvg(*barcode, 400, 220);
  ASSERT_FALSE(rendered.isNull());
  if (HaveLinearReader()) {
    const QImage grey = rendered.convertToFormat(QImage::Format_Grayscale8);
    std::vector<uint8_t> lum;
    // Copied row by row because QImage may pad its scan lines, while the reader is given width *
    // height bytes without gaps.
    for (int yy = 0; yy < grey.height(); ++yy)
      lum.insert(lum.end(), grey.constScanLine(yy), grey.constScanLine(yy) + grey.width());
    const LinearReading reading = ReadLinear(lum, grey.width(), grey.height(), LinearFormat::Code128);
    ASSERT_TRUE(reading.valid);
    EXPECT_EQ(reading.text, "SVG 128");
  }

  // Angles other than quarter turns are passed on as well. The pivot is the barcode's own corner,
  // 20, 30, not the quiet zone's corner at 12, 22.
  f.rotation = 30;
  std::string turned;
  Make(f, u"SVG 128")->WriteSvg(turned);
  EXPECT_NE(turned.find("transform=\"rotate(30 20 30)\""), std::string::npos) << turned.substr(0, 120);
}

}  // namespace
