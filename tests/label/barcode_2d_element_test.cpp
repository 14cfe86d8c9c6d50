// The 2D symbol element: its record, drawing, logo, bitmap for the encoders and SVG, each read back
// by ZXing.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/text/text_convert.h"
#include "label/barcode/k_barcode_2d.h"
#include "platform/gfx/image_codec.h"
#include "tests/label/element_drawing.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/matrix_reader.h"
#include "tests/support/test_texts.h"

using kest::test::Utf8;

namespace {

using kest::gfx::Bitmap;
using kest::gfx::testing::CountDark;
using kest::gfx::testing::DarkBounds;
using kest::test::DrawOnWhite;
using kest::test::LfxRecord;
using kest::test::RecordFor;
using orvane::KBarcode2D;
namespace code = kest::test::lfx_code;

// The tests describe a symbol in template dots, pack it into a binary record and usually a page
// header, and construct the element from those bytes. They then judge its fields, its pixels, its
// SVG text or what the reader decodes. Where an expected size depends on the encoded data, a test
// calls BuildSymbol on the same element and takes the size from the path. Make assigns the text
// after construction, and a logo has to be loaded before anything is drawn or written.
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlue = 0xFF0000;  // COLORREF: blue in the high byte
constexpr int32_t kYellow = 0x00FFFF;
constexpr kest::gfx::Argb kRedArgb = 0xFFFF0000u;

// Record fields in dots at the template resolution.
struct Fields {
  // Make uses this as the output resolution too unless told otherwise, so 20 dots here are 20
  // pixels in the drawing and the tests can use x and y as pixel positions.
  int32_t templateDpi = 203;
  std::string symbology = "QR Code";
  int32_t x = 20, y = 30, width = 200, height = 200;
  int32_t moduleWidth = 4, moduleHeight = 4;  // as stored
  int32_t spacingX = 0, spacingY = 0;
  int32_t rotation = 0;
  int32_t dark = kBlack;
  int32_t background = -1;
  int32_t quietZone = 0;
  int32_t qrLevel = 1, qrVersion = 0, qrMask = -1;
  int32_t pdfLevel = 0, pdfColumns = 0, pdfRows = 0;
  uint8_t graphicOnly = 0, allowLarger = 0, fit = 0, textPosition = 0, textAlignment = 2;
  int32_t fontHeight = 20;
};

// Positions, sizes, spacing, quiet zone and font height go through RecordFor, and the element
// scales them back to output dots. Levels, versions, flags and colours are written unchanged.
std::vector<uint8_t> Record(const Fields& f) {
  const int32_t dpi = f.templateDpi;
  kest::test::LfxFont font;
  font.height = RecordFor(f.fontHeight, dpi);
  LfxRecord r = LfxRecord::Make(code::kBarcode2D);
  r.Box(RecordFor(f.x, dpi), RecordFor(f.y, dpi), RecordFor(f.width, dpi), RecordFor(f.height, dpi))
      .Rotation(f.rotation)
      .Font(font)
      .Symbology(f.symbology)
      .DataSource("code");
  // The first argument is the field's place and has to match what the element reads; a wrong one
  // sets a neighbouring option without any error. Places 5 and 9 hold a constant 1, which the
  // record test reads back as rulesKind and registration.
  r.U8(1, f.graphicOnly)
      .U8(2, f.allowLarger)
      .U8(5, 1)
      .U8(6, f.textPosition)
      .U8(7, f.textAlignment)
      .U8(8, f.fit)
      .U8(9, 1);
  // Module sizes skip RecordFor because the element scales the stored dots itself: 3 dots at 300
  // dpi become 2 at 203.
  r.I32(32, f.moduleWidth)
      .I32(36, f.moduleHeight)
      .I32(40, RecordFor(f.spacingX, dpi))
      .I32(44, RecordFor(f.spacingY, dpi))
      .I32(48, f.dark)
      .I32(52, f.background)
      .I32(56, RecordFor(f.quietZone, dpi))
      .I32(60, f.qrLevel)
      .I32(64, f.qrVersion)
      .I32(68, f.qrMask)
      .I32(376, f.pdfLevel)
      .I32(380, f.pdfColumns)
      .I32(384, f.pdfRows);
  return r.Bytes();
}

// The resolution is a little-endian 16-bit value at bytes 40 and 41, so 300 is stored as 0x2C,
// 0x01. The rest of the page stays zero.
std::array<uint8_t, 196> Page(int32_t templateDpi) {
  std::array<uint8_t, 196> page{};
  page[40] = static_cast<uint8_t>(templateDpi & 0xFF);
  page[41] = static_cast<uint8_t>(templateDpi >> 8);
  return page;
}

// With dpi 0 the output resolution equals the template's and the stored module sizes apply as they
// are. page and record are destroyed on return, so the element must not depend on their storage
// afterwards.
std::unique_ptr<KBarcode2D> Make(const Fields& f, const std::u16string& text, int32_t dpi = 0) {
  const auto page = Page(f.templateDpi);
  const std::vector<uint8_t> record = Record(f);
  auto symbol = std::make_unique<KBarcode2D>(dpi > 0 ? dpi : f.templateDpi, page.data(), page.size(), record.data(),
                                             record.size());
  // Set directly instead of through LoadDefaultContent, so any text can be tried without building
  // a content tail.
  symbol->text = text;
  return symbol;
}

// A red picture with a black frame, as PNG bytes.
std::string LogoPng(int side = 40) {
  Bitmap picture(side, side, kest::gfx::PixelFormat::Rgb24);
  picture.Fill(kRedArgb);
  // Each pass sets one pixel on all four sides at depth t, giving a frame 3 pixels thick; a side
  // of 40 leaves 34 x 34 red pixels inside. A side below 3 would put coordinates outside the
  // picture.
  for (int i = 0; i < side; ++i)
    for (int t = 0; t < 3; ++t) {
      picture.SetPixel(i, t, kest::gfx::kOpaqueBlack);
      picture.SetPixel(i, side - 1 - t, kest::gfx::kOpaqueBlack);
      picture.SetPixel(t, i, kest::gfx::kOpaqueBlack);
      picture.SetPixel(side - 1 - t, i, kest::gfx::kOpaqueBlack);
    }
  std::string png;
  // EXPECT, since a fatal ASSERT returns without a value and can't be used in a function that
  // returns a string.
  EXPECT_TRUE(kest::gfx::EncodeImage(picture, "image/png", png));
  return png;
}

// A failed ASSERT here leaves this helper only; the calling test runs on without a logo.
void AddLogo(KBarcode2D& symbol) {
  const std::string png = LogoPng();
  symbol.LoadLogo(reinterpret_cast<const uint8_t*>(png.data()), png.size());
  ASSERT_TRUE(symbol.HasLogo());
}

// Any name other than the first two counts as Data Matrix, so a new symbology in the read-back
// cases needs its own branch here.
MatrixFormat FormatOf(const std::string& symbology) {
  return symbology == "QR Code"   ? MatrixFormat::Qr
         : symbology == "PDF 417" ? MatrixFormat::Pdf417
                                  : MatrixFormat::DataMatrix;
}

// Gives a rendered SVG the same bitmap type as a drawing, so the same reader and pixel comparisons
// work on both. Alpha is forced to opaque because constants such as kRedArgb include it.
Bitmap FromQImage(const QImage& image) {
  Bitmap bitmap(image.width(), image.height(), kest::gfx::PixelFormat::Rgb24);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) bitmap.SetPixel(x, y, image.pixel(x, y) | 0xFF000000u);
  return bitmap;
}

// The template is 300 dpi and the output 203, so each length is scaled by 203/300 and rounded. The
// QR and PDF417 numbers all differ, so a value read from another one's place fails.
TEST(Barcode2DElement, RecordFieldsAtTheOutputResolution) {
  Fields f;
  f.templateDpi = 300;
  f.moduleWidth = 3;
  f.moduleHeight = 1;
  f.rotation = 450;
  f.quietZone = 12;
  f.qrLevel = 3, f.qrVersion = 7, f.qrMask = 5;
  f.pdfLevel = 4, f.pdfColumns = 6, f.pdfRows = 10;
  f.graphicOnly = 1, f.allowLarger = 1, f.fit = 1, f.textPosition = 2;
  f.dark = kBlue, f.background = kYellow;
  const auto page = Page(300);
  const std::vector<uint8_t> record = Record(f);
  KBarcode2D symbol(203, page.data(), page.size(), record.data(), record.size());
  EXPECT_EQ(symbol.GetKind(), 8);
  EXPECT_EQ(symbol.moduleWidth, 2) << "MulDiv(3, 203, 300)";
  EXPECT_EQ(symbol.moduleHeight, 1) << "MulDiv(1, 203, 300) = 1";
  // 450 degrees is reduced by a full turn to 90.
  EXPECT_EQ(symbol.rotation, 90);
  // 20 * 203 / 300 = 13.53 gives 14, and a width of 200 gives 135.33, so 135.
  EXPECT_EQ(symbol.xDots, 14);
  EXPECT_EQ(symbol.widthDots, 135);
  EXPECT_EQ(symbol.quietZone, 8);
  EXPECT_EQ(symbol.font.height, 14);
  EXPECT_EQ(symbol.qrLevel, 3);
  EXPECT_EQ(symbol.qrVersion, 7);
  EXPECT_EQ(symbol.qrMask, 5);
  EXPECT_EQ(symbol.pdfLevel, 4);
  EXPECT_EQ(symbol.pdfColumns, 6);
  EXPECT_EQ(symbol.pdfRows, 10);
  EXPECT_EQ(symbol.darkColor, kBlue);
  EXPECT_EQ(symbol.backgroundColor, kYellow);
  EXPECT_EQ(symbol.graphicOnly, 1);
  EXPECT_EQ(symbol.qrAllowLarger, 1);
  EXPECT_EQ(symbol.fitToBox, 1);
  EXPECT_EQ(symbol.textPosition, 2);
  EXPECT_EQ(symbol.textAlignment, 2);
  EXPECT_EQ(symbol.rulesKind, 1);
  EXPECT_EQ(symbol.registration, 1);
  EXPECT_EQ(symbol.symbology, u"QR Code");
  EXPECT_EQ(symbol.dataSource, u"code");
  EXPECT_FALSE(symbol.HasLogo());
  orvane::KRect dots;
  symbol.GetDotBounds(dots);
  // KRect holds left, top, right and bottom, unlike gfx::Rect in the drawing tests, which holds a
  // position and a size.
  EXPECT_EQ(dots, (orvane::KRect{14, 20, 14 + 135, 20 + 135}));
  // Offset moves in output dots: 14 + 6 = 20 and 20 - 4 = 16.
  symbol.Offset(6, -4);
  symbol.GetDotBounds(dots);
  EXPECT_EQ(dots.left, 20);
  EXPECT_EQ(dots.top, 16);
  orvane::KRect design;
  symbol.GetBounds(design);
  EXPECT_EQ(design.left, symbol.x);
  EXPECT_EQ(design.right - design.left, symbol.width);

  // With 203 on both sides the module height is not scaled, so a stored 0 stays 0, and -90 degrees
  // comes out as 270.
  f.templateDpi = 203;
  f.moduleHeight = 0;
  f.rotation = -90;
  auto flat = Make(f, u"X", 203);
  EXPECT_EQ(flat->moduleHeight, 0) << "equal resolutions keep the stored value";
  EXPECT_EQ(flat->rotation, 270);
}

// The tails arrive as UTF-8 bytes after construction and are kept as UTF-16. The content fills
// both text and defaultText.
TEST(Barcode2DElement, TailsGiveTheTextTheRulesAndTheLogo) {
  const std::vector<uint8_t> record = Record(Fields{});
  // The element can be constructed without a page.
  KBarcode2D symbol(203, nullptr, 0, record.data(), record.size());
  const std::string content = "二维码 QR", rules = "[]", junk = "not a picture";
  symbol.LoadDefaultContent(reinterpret_cast<const uint8_t*>(content.data()), content.size());
  symbol.LoadContentRules(reinterpret_cast<const uint8_t*>(rules.data()), rules.size());
  symbol.LoadLogo(reinterpret_cast<const uint8_t*>(junk.data()), junk.size());
  EXPECT_EQ(symbol.text, u"二维码 QR");
  EXPECT_EQ(symbol.defaultText, u"二维码 QR");
  EXPECT_EQ(symbol.contentRules, u"[]");
  EXPECT_FALSE(symbol.HasLogo()) << "a picture that does not decode gives no logo";
  // Neither a null tail nor the undecodable one before it prevents a later logo from loading.
  symbol.LoadLogo(nullptr, 0);
  EXPECT_FALSE(symbol.HasLogo());
  AddLogo(symbol);
  EXPECT_EQ(symbol.logo.Width(), 40);
}

// Compares bytes instead of text, so the Chinese characters must come back as exactly their UTF-8
// encoding.
TEST(Barcode2DElement, DrawnSymbolsReadBackToTheirBytes) {
  struct Case {
    std::string symbology;
    int32_t moduleWidth, moduleHeight;
    std::u16string text;
  };
  const Case cases[] = {
      {"QR Code", 4, 4, u"https://label.example/二维码?id=7"},
      {"QR Code", 3, 3, std::u16string(100, u'k')},
      {"PDF 417", 2, 6, u"PDF417 标签 0123456789"},
      {"Data Matrix", 5, 5, u"数据矩阵 DM-42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbology);
    Fields f;
    f.symbology = c.symbology;
    f.moduleWidth = c.moduleWidth;
    f.moduleHeight = c.moduleHeight;
    auto symbol = Make(f, c.text);
    BarcodeLib::BarcodePath path;
    // Built before drawing because the canvas is sized from the path: 20 dots are left on each
    // side and 30 above and below.
    ASSERT_TRUE(symbol->BuildSymbol(path));
    // The symbol in the middle of its canvas, where the Data Matrix detector looks for it.
    const Bitmap drawn = DrawOnWhite(*symbol, 2 * f.x + path.width, 2 * f.y + path.height, false);
    const MatrixReading reading = ReadMatrix(drawn, FormatOf(c.symbology));
    ASSERT_TRUE(reading.valid);
    EXPECT_EQ(reading.bytes, Utf8(c.text));
  }
}

// Version 3 at level L holds 53 bytes, too few for the 80 here. When growth is allowed the symbol
// becomes version 5, with 17 + 4 * 5 = 37 modules of 3 dots, so 111 dots square.
TEST(Barcode2DElement, AllowLargerDecidesWhetherAnOverfullVersionIsDrawn) {
  Fields f;
  f.qrLevel = 0;
  f.qrVersion = 3;
  f.moduleWidth = f.moduleHeight = 3;
  const std::u16string text(80, u'v');  // needs version 5 at level L
  f.allowLarger = 1;
  auto grows = Make(f, text);
  EXPECT_EQ(DarkBounds(DrawOnWhite(*grows, 300, 300, false)), (kest::gfx::Rect{f.x, f.y, 3 * 37, 3 * 37}));
  // Without permission to grow nothing is drawn, and the bitmap is null instead of holding a
  // cut-off symbol.
  f.allowLarger = 0;
  auto refused = Make(f, text);
  EXPECT_EQ(CountDark(DrawOnWhite(*refused, 300, 300, false)), 0);
  kest::gfx::Point offset;
  EXPECT_TRUE(refused->CreateBitmap(offset).IsNull());
}

// The background and the logo are set in each case to show that they are not output on their own:
// the logo's black frame would count as dark, and either would leave an element in the SVG.
TEST(Barcode2DElement, NothingWithoutASymbol) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string symbology;
    int32_t moduleHeight;
  };
  // The 1200 accented letters take 2400 bytes in UTF-8, while a PDF417 symbol holds about 1100.
  const Case cases[] = {
      {"empty text", u"", "QR Code", 4},         {"empty symbology", u"ABC", "", 4},
      {"module height 0", u"ABC", "QR Code", 0}, {"unknown symbology", u"ABC", "Aztec", 4},
      {"a 1D name", u"ABC", "Code 128", 4},      {"PDF417 value too long", std::u16string(1200, u'é'), "PDF 417", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fields f;
    f.symbology = c.symbology;
    f.moduleHeight = c.moduleHeight;
    f.background = kYellow;
    auto symbol = Make(f, c.text);
    AddLogo(*symbol);
    EXPECT_EQ(CountDark(DrawOnWhite(*symbol, 300, 300, false)), 0);
    std::string svg;
    symbol->WriteSvg(svg);
    EXPECT_TRUE(svg.empty());
    kest::gfx::Point offset{7, 7};
    EXPECT_TRUE(symbol->CreateBitmap(offset).IsNull());
  }
}

// The box is 0.23 of the symbol and the picture 0.8 of the box: 200 * 0.23 = 46, placed at (200 -
// 46) / 2 = 77, with the picture 36.8 wide at 81.6.
TEST(Barcode2DElement, LogoBoxIsCentredAndKeepsItsColoursInMono) {
  Fields f;
  f.fit = 1;  // a 200 x 200 symbol: a 46 x 46 box at 77, the picture in 36.8 x 36.8 at 81.6
  f.qrLevel = 3;
  auto symbol = Make(f, u"LOGO IN THE MIDDLE");
  AddLogo(*symbol);
  for (bool mono : {false, true}) {
    SCOPED_TRACE(mono);
    const Bitmap drawn = DrawOnWhite(*symbol, 300, 300, mono);
    const int left = f.x + 77, top = f.y + 77;
    EXPECT_EQ(drawn.GetPixel(left + 23, top + 23), kRedArgb) << "the picture's middle";
    // The frame's 3 pixels shrink by 36.8 / 40 to 2.76 dots, from 81.6 to about 84.4, so the pixel
    // at 77 + 6 = 83 lies wholly within it.
    EXPECT_EQ(drawn.GetPixel(left + 6, top + 23), kest::gfx::kOpaqueBlack) << "its frame";
    EXPECT_EQ(drawn.GetPixel(left + 2, top + 23), kest::gfx::kOpaqueWhite) << "the box around it";
    // 77 + 43 = 120 lies between the picture's end at 118.4 and the box's end at 123.
    EXPECT_EQ(drawn.GetPixel(left + 43, top + 23), kest::gfx::kOpaqueWhite);
    EXPECT_EQ(drawn.GetPixel(left + 23, top + 1), kest::gfx::kOpaqueWhite);
    {
      const MatrixReading reading = ReadMatrix(drawn, MatrixFormat::Qr);
      ASSERT_TRUE(reading.valid) << "level H survives the logo";
      EXPECT_EQ(reading.bytes, "LOGO IN THE MIDDLE");
    }
  }
}

// Unlike the drawing, this bitmap keeps no colours. Blue on yellow becomes black on white, and the
// red logo is reduced as well.
TEST(Barcode2DElement, BitmapForTheEncodersWithALogoInBlackAndWhite) {
  Fields f;
  f.quietZone = 8;
  f.qrLevel = 3;
  f.moduleWidth = f.moduleHeight = 6;
  f.dark = kBlue;
  f.background = kYellow;
  auto symbol = Make(f, u"ENCODER BITMAP 二维");
  AddLogo(*symbol);
  kest::gfx::Point offset;
  const Bitmap bitmap = symbol->CreateBitmap(offset);
  ASSERT_FALSE(bitmap.IsNull());
  EXPECT_EQ(bitmap.Format(), kest::gfx::PixelFormat::Rgb24);
  // The offset is the bitmap's corner as seen from the symbol's corner, so a quiet zone of 8 gives
  // -8, -8 and adds 16 to each side of the path.
  EXPECT_EQ(offset, (kest::gfx::Point{-8, -8}));
  BarcodeLib::BarcodePath path;
  ASSERT_TRUE(symbol->BuildSymbol(path));
  EXPECT_EQ(bitmap.Width(), path.width + 16);
  EXPECT_EQ(bitmap.Height(), path.height + 16);
  EXPECT_EQ(bitmap.GetPixel(8, 8), kest::gfx::kOpaqueBlack) << "finder corner, black whatever the colours";
  EXPECT_EQ(bitmap.GetPixel(2, 2), kest::gfx::kOpaqueWhite);
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      // Pure red has luminance 0.299 * 255, about 76, so a pixel that is neither black nor white
      // must not have that grey.
      const kest::gfx::Argb p = bitmap.GetPixel(x, y);
      ASSERT_TRUE(p == kest::gfx::kOpaqueBlack || p == kest::gfx::kOpaqueWhite || kest::gfx::Luminance(p) != 76)
          << "no red left of the logo at " << x << "," << y;
    }
  const int middle = 8 + path.width / 2;
  EXPECT_NE(bitmap.GetPixel(middle, middle), kRedArgb);
  {
    const MatrixReading reading = ReadMatrix(bitmap, MatrixFormat::Qr);
    ASSERT_TRUE(reading.valid);
    EXPECT_EQ(reading.bytes, Utf8(u"ENCODER BITMAP 二维"));
  }

  // A clockwise quarter turn about the symbol's corner takes (x, y) to (-y, x), so the offset -8,
  // -8 becomes 8, -8.
  f.rotation = 90;
  kest::gfx::Point turned;
  EXPECT_FALSE(Make(f, u"TURNED")->CreateBitmap(turned).IsNull());
  EXPECT_EQ(turned, (kest::gfx::Point{8, -8}));

  f.dark = kWhite;
  f.background = kBlack;
  f.rotation = 0;
  const Bitmap inverse = Make(f, u"INVERSE")->CreateBitmap(offset);
  EXPECT_EQ(inverse.GetPixel(2, 2), kest::gfx::kOpaqueBlack) << "light modules on dark: white on black";
  EXPECT_EQ(inverse.GetPixel(8, 8), kest::gfx::kOpaqueWhite);
}

// In monochrome a dark background has to be drawn, or the white modules would vanish on white
// paper.
TEST(Barcode2DElement, MonoDrawingOfALightOnDarkSymbol) {
  Fields f;
  f.dark = kWhite;
  f.background = kBlack;
  f.quietZone = 6;
  auto symbol = Make(f, u"INVERSE");
  const Bitmap drawn = DrawOnWhite(*symbol, 300, 300, true);
  EXPECT_EQ(drawn.GetPixel(f.x - 3, f.y - 3), kest::gfx::kOpaqueBlack) << "black rectangle over the quiet zone";
  EXPECT_EQ(drawn.GetPixel(f.x + 1, f.y + 1), kest::gfx::kOpaqueWhite) << "white modules";
  // The quiet zone is 6 dots wide, so 3 dots out is still black and 7 dots out is untouched
  // canvas.
  EXPECT_EQ(drawn.GetPixel(f.x - 7, f.y - 7), kest::gfx::kOpaqueWhite);
}

// The text must not push the modules down, so the dark area still starts at y. A symbol of 21
// modules at 4 dots is 84 high, and the dark area then has to reach below 30 + 84 + 11 = 125.
TEST(Barcode2DElement, TextBelowTheSymbol) {
  Fields f;
  f.textPosition = 2;
  f.spacingY = 4;
  auto symbol = Make(f, u"TEXT");
  BarcodeLib::BarcodePath path;
  ASSERT_TRUE(symbol->BuildSymbol(path));
  const kest::gfx::Rect dark = DarkBounds(DrawOnWhite(*symbol, 300, 300, false));
  EXPECT_EQ(dark.y, f.y);
  EXPECT_GT(dark.Bottom(), f.y + path.height + 4 + 2 + 5) << "glyphs under the modules";
}

TEST(Barcode2DElement, SvgParsesRendersAndReadsBack) {
  Fields f;
  f.background = kYellow;
  f.quietZone = 8;
  f.qrLevel = 3;
  f.moduleWidth = f.moduleHeight = 5;
  auto symbol = Make(f, u"SVG 二维码 with logo");
  AddLogo(*symbol);
  std::string svg;
  symbol->WriteSvg(svg);
  // rfind from position 0 matches at the start only. The background has to come first, since SVG
  // paints in document order and a later rectangle would cover the modules.
  EXPECT_EQ(svg.rfind("<rect", 0), 0u) << svg.substr(0, 80);
  EXPECT_NE(svg.find("<path d=\"M"), std::string::npos);
  const size_t image = svg.find("<image xlink:href=\"data:image/png;base64,iVBORw0KGgo");
  ASSERT_NE(image, std::string::npos);
  BarcodeLib::BarcodePath path;
  ASSERT_TRUE(symbol->BuildSymbol(path));
  // The picture's size and position are written as whole numbers, cut off and not rounded. A path
  // 145 wide would show 26.68, written as width 26, at (145 - 26.68) / 2 + 20 = 79.16, written as
  // x 79.
  const float shown = 0.8f * 0.23f * static_cast<float>(path.width);
  const std::string size = "width=\"" + std::to_string(static_cast<int>(shown)) + "\"";
  // The search starts at the image element so that the width of the background rectangle can't
  // match.
  EXPECT_NE(svg.find(size, image), std::string::npos) << svg.substr(svg.find('"', image + 60));
  EXPECT_NE(svg.find("x=\"" + std::to_string(static_cast<int>((path.width - shown) * 0.5f + f.x)) + "\"", image),
            std::string::npos);

  const QImage rendered = kest::test::RenderSvg(*symbol, 400, 400);
  ASSERT_FALSE(rendered.isNull()) << "QtSvg parses the fragment";
  const Bitmap back = FromQImage(rendered);
  const int cx = f.x + path.width / 2, cy = f.y + path.height / 2;
  EXPECT_EQ(back.GetPixel(cx, cy), kRedArgb) << "the logo in the middle";
  {
    const MatrixReading reading = ReadMatrix(back, MatrixFormat::Qr);
    ASSERT_TRUE(reading.valid);
    EXPECT_EQ(reading.bytes, Utf8(u"SVG 二维码 with logo"));
  }
}

// The symbol swings to the left of its corner when turned by 90 degrees, so x is 250 to keep it on
// the canvas.
TEST(Barcode2DElement, RotatedSvgTurnsTheRectanglePathAndImage) {
  Fields f;
  f.x = 250;
  f.background = kYellow;
  f.rotation = 90;
  auto symbol = Make(f, u"TURN");
  AddLogo(*symbol);
  std::string svg;
  symbol->WriteSvg(svg);
  // Background, modules and logo each carry the transform, all about the same corner. One without
  // it would stay unturned while the others moved.
  size_t count = 0;
  for (size_t at = svg.find("transform=\"rotate(90 250 30)\""); at != std::string::npos;
       at = svg.find("transform=\"rotate(90 250 30)\"", at + 1))
    ++count;
  EXPECT_EQ(count, 3u);
  kest::test::ExpectSvgLikeDrawing(*symbol, 400, 400);

  BarcodeLib::BarcodePath path;
  ASSERT_TRUE(symbol->BuildSymbol(path));
  // Height and width change places: the turned symbol spans path.height to the left of x and
  // path.width down from y.
  EXPECT_EQ(DarkBounds(DrawOnWhite(*symbol, 400, 400, false)),
            (kest::gfx::Rect{f.x - path.height, f.y, path.height, path.width}));
}

}  // namespace
