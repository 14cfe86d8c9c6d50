// The symbol elements' bitmaps written straight into rows give the pixels of the symbol built as a
// general path and filled through the graphics (in 1 bit: those pixels at the automatic threshold),
// and the 1-bit ones still read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "barcode/path/barcode_path.h"
#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/barcode/symbol_drawing.h"
#include "label/picture/picture_threshold.h"
#include "tests/support/linear_reader.h"
#include "tests/support/symbol_elements.h"
#include "tests/support/matrix_reader.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;
using kest::gfx::Point;
using kest::gfx::Rect;
using orvane::CanvasWindow;
using orvane::KBarcode;
using orvane::KBarcode2D;
using orvane::KSymbolElement;
using kest::test::kBlackRef;
using kest::test::kWhiteRef;
using kest::test::MakeLinear;
using kest::test::MakeMatrix;
using kest::test::PathRoute;

// The symbol's nominal size before any fit.
Rect NominalSize(const KSymbolElement& element) {
  // The size follows from the element's settings at the time of the call. The fitted variants
  // therefore ask for it before they set fitToBox and the box, and derive the box from it.
  BarcodeLib::BarcodeRects marks;
  element.BuildSymbol(marks);
  return {0, 0, marks.width, marks.height};
}

void ExpectSamePixels(const Bitmap& actual, const Bitmap& expected) {
  ASSERT_FALSE(actual.IsNull());
  ASSERT_FALSE(expected.IsNull());
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  // Mismatches are counted and just the first is kept, so a wrong picture gives one message
  // instead of one for each pixel. The count goes up only when the pixels differ, because && stops
  // before it otherwise.
  int differing = 0;
  Point first{-1, -1};
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (actual.GetPixel(x, y) != expected.GetPixel(x, y) && differing++ == 0) first = {x, y};
  EXPECT_EQ(differing, 0) << "first at " << first.x << "," << first.y;
}

// Every byte of the rows, row padding included.
void ExpectSameBits(const Bitmap& actual, const Bitmap& expected) {
  ASSERT_FALSE(actual.IsNull());
  ASSERT_FALSE(expected.IsNull());
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  // Rows are compared over their full stride, so the strides must agree first; otherwise the
  // comparison could run past the end of an expected row.
  ASSERT_EQ(actual.Stride(), expected.Stride());
  int differing = 0, first = -1;
  for (int y = 0; y < expected.Height(); ++y)
    if (!std::equal(actual.Row(y), actual.Row(y) + actual.Stride(), expected.Row(y)) && differing++ == 0) first = y;
  EXPECT_EQ(differing, 0) << "rows differ, first " << first;
}

// One variation of an element, and whether its marks still go straight into a 1-bit bitmap.
template <typename Element>
struct Variant {
  const char* name;
  // Changes a fresh element in place. It may read the settings made before it, so it has to run
  // after any the test makes itself.
  std::function<void(Element&)> apply;
  // False for the fits to an odd size, where the raster is expected in 24 bits.
  bool oneBit;
  // Maps the canvas rectangle to the part to produce. Left empty, the variant asks for no
  // clipping.
  CanvasWindow window = {};
};

// Makes the same picture three ways: PathRoute as the reference, CreateRaster in the format the
// variant foretells, and CreateBitmap in 24 bits whatever the variant. In 1 bit the reference is
// thresholded with blackIsOne false, so light pixels are 1 and so are the unused bits that end a
// row: at a width of 13 the last three bits of the second byte must be set.
template <typename Element>
void ExpectRouteMatchesPath(const Element& element, const Variant<Element>& variant) {
  // The two offsets under test start at -99, so a route that forgets to write its offset fails the
  // comparison at the end instead of passing on a zero.
  Point pathOffset, rasterOffset{-99, -99}, bitmapOffset{-99, -99};
  const Bitmap reference = PathRoute(element, pathOffset, variant.window);
  const Bitmap raster = element.CreateRaster(rasterOffset, variant.window);
  const Bitmap bitmap = element.CreateBitmap(bitmapOffset, variant.window);
  ASSERT_FALSE(raster.IsNull());
  // Checked apart from the pixels: a raster that fell back to 24 bits could still show the right
  // picture, and the comparison below would then simply take its other branch.
  EXPECT_EQ(raster.Format(), variant.oneBit ? PixelFormat::Mono1 : PixelFormat::Rgb24);
  EXPECT_EQ(bitmap.Format(), PixelFormat::Rgb24);
  // In 1 bit: what the encoders' conversion makes of the 24-bit picture.
  if (raster.Format() == PixelFormat::Mono1)
    ExpectSameBits(raster, orvane::ThresholdToMono(reference, false));
  else
    ExpectSamePixels(raster, reference);
  ExpectSamePixels(bitmap, reference);
  EXPECT_EQ(rasterOffset, pathOffset);
  EXPECT_EQ(bitmapOffset, pathOffset);
}

// A window of every canvas that leaves a few dots off each side.
Rect Inset(const Rect& canvas) { return {5, 3, canvas.width - 12, canvas.height - 7}; }

// Every entry starts from what MakeLinear gives and changes only what its name says. Together they
// cover module sizes, colours, turns, windows, fits and text placement, alone and in combinations
// where the text meets the bars or the window cuts through it.
std::vector<Variant<KBarcode>> LinearVariants() {
  return {
      {"plain", [](KBarcode&) {}, true},
      {"module 1", [](KBarcode& b) { b.moduleWidth = 1; }, true},
      {"module 3, quiet zone", [](KBarcode& b) { b.moduleWidth = 3; b.quietZone = 11; }, true},
      {"wide bars of no width", [](KBarcode& b) { b.wideRatio = 0.2f; }, true},
      {"wide ratio 2.5", [](KBarcode& b) { b.wideRatio = 2.5f; }, true},
      {"light on dark", [](KBarcode& b) { b.barColor = kWhiteRef; b.backgroundColor = kBlackRef; b.quietZone = 6; }, true},
      {"coloured on white", [](KBarcode& b) { b.barColor = 0x0000FF; b.backgroundColor = kWhiteRef; }, true},
      {"turned 90", [](KBarcode& b) { b.rotation = 90; b.quietZone = 4; }, true},
      {"turned 270", [](KBarcode& b) { b.rotation = 270; }, true},
      {"window", [](KBarcode& b) { b.quietZone = 8; }, true, [](const Rect& c) { return Inset(c); }},
      {"fit twice the size",
       [](KBarcode& b) {
         // Whole factors, 2 across and 3 down, keep every edge of a mark on a pixel boundary, so
         // the result can stay in 1 bit.
         const Rect n = NominalSize(b);
         b.fitToBox = 1;
         b.widthDots = 2 * n.width;
         b.heightDots = 3 * n.height;
       },
       true},
      {"fit to an odd size",
       [](KBarcode& b) {
         // The factor is no longer whole: a symbol 100 dots wide would be stretched to 107, a
         // factor of 1.07, and edges fall between pixels. Hence 24 bits.
         const Rect n = NominalSize(b);
         b.fitToBox = 1;
         b.widthDots = n.width + 7;
         b.heightDots = n.height + 3;
       },
       false},
      {"text below", [](KBarcode& b) { b.textPosition = 2; }, true},
      {"text above, guard, quiet zone",
       [](KBarcode& b) { b.textPosition = 1; b.guardExtension = 6; b.quietZone = 5; }, true},
      {"text above, light on dark",
       [](KBarcode& b) { b.textPosition = 1; b.barColor = kWhiteRef; b.backgroundColor = kBlackRef; }, true},
      {"text below, coloured on grey",
       [](KBarcode& b) { b.textPosition = 2; b.barColor = 0x0000C0; b.backgroundColor = 0xC0C0C0; }, true},
      {"text left", [](KBarcode& b) { b.textPosition = 3; }, true},
      {"text right, spaced", [](KBarcode& b) { b.textPosition = 4; b.textSpacingX = 5; b.textSpacingY = 3; }, true},
      {"text below at the end, module 1",
       [](KBarcode& b) { b.textPosition = 2; b.textAlignment = 1; b.moduleWidth = 1; }, true},
      {"text below centred, module 3, large font",
       [](KBarcode& b) { b.textPosition = 2; b.textAlignment = 2; b.moduleWidth = 3; b.font.height = 44; }, true},
      {"text below, turned 90", [](KBarcode& b) { b.textPosition = 2; b.rotation = 90; }, true},
      {"text above, turned 180", [](KBarcode& b) { b.textPosition = 1; b.rotation = 180; b.quietZone = 3; }, true},
      {"text below, window",
       [](KBarcode& b) { b.textPosition = 2; }, true, [](const Rect& c) { return Inset(c); }},
      {"text below, window through the text",
       [](KBarcode& b) { b.textPosition = 2; }, true, [](const Rect& c) { return Rect{3, 0, c.width - 3, c.height - 9}; }},
      {"text below, window of the bars",
       [](KBarcode& b) { b.textPosition = 2; }, true, [](const Rect& c) { return Rect{0, 2, c.width, 20}; }},
      {"text below in a font of 150 dots (a coverage without its plane)",
       [](KBarcode& b) { b.textPosition = 2; b.font.height = 150; }, true},
      {"text below, drawn over the bars", [](KBarcode& b) { b.textPosition = 2; b.textSpacingY = -14; }, true},
      {"text above, light on dark, over the bars",
       [](KBarcode& b) { b.textPosition = 1; b.textSpacingY = -9; b.barColor = kWhiteRef; b.backgroundColor = kBlackRef; },
       true},
      {"text below, fit to an odd size",
       [](KBarcode& b) {
         // The size is read before textPosition is set, so the box is derived from the symbol
         // without that setting.
         const Rect n = NominalSize(b);
         b.textPosition = 2;
         b.fitToBox = 1;
         b.widthDots = n.width + 7;
         b.heightDots = n.height + 3;
       },
       false},
  };
}

// The values are what the encoder is given; some symbologies add a check digit of their own, as
// the reading test below shows for EAN 13 and UPC E.
struct LinearSymbol {
  const char16_t* symbology;
  const char16_t* value;
};

const LinearSymbol kLinearSymbols[] = {
    {u"Codabar", u"12345678"},       {u"Code 11", u"123-45"},
    {u"Code 39", u"CODE39-0417"},    {u"Code 93", u"CODE93-0417"},
    {u"Code 128", u"KEST-2026-0417"}, {u"Code 128 C", u"20261221"},
    {u"EAN 8", u"1234567"},          {u"EAN 13", u"590123412345"},
    {u"UPC A", u"01234567890"},      {u"UPC E", u"0123456"},
    {u"Interleaved 2 of 5", u"12345678"}, {u"Standard 2 of 5", u"123456"},
    {u"Plessey", u"123456"},         {u"Postnet", u"12345"},
};

TEST(SymbolRasterTest, LinearRowsMatchThePathRoute) {
  for (const LinearSymbol& s : kLinearSymbols) {
    for (const Variant<KBarcode>& v : LinearVariants()) {
      // The names are plain ASCII, so copying unit by unit into a narrow string is enough for the
      // trace.
      const std::u16string name(s.symbology);
      SCOPED_TRACE(testing::Message() << std::string(name.begin(), name.end()) << ": " << v.name);
      // A new element for each variant, since apply changes it and settings would otherwise pile
      // up from one variant to the next.
      const auto barcode = MakeLinear(s.symbology, s.value);
      v.apply(*barcode);
      ExpectRouteMatchesPath(*barcode, v);
    }
  }
}

// A text line of more than ten thousand outline points is filled in pieces, beside the bars or over them.
TEST(SymbolRasterTest, LongTextLinesMatchThePathRoute) {
  // Whole copies of a 53-character piece are added until 240 is reached, so the value ends at 5 x
  // 53 = 265 characters. It has letters that hang below the line and signs as well as capitals and
  // digits.
  std::u16string value;
  while (value.size() < 240) value += u"KEST-2026-000417-ABCDEFGHIJKLMNOPQRSTUVWXYZ-gjpq-@&%-";
  const Variant<KBarcode> variants[] = {
      {"below", [](KBarcode& b) { b.textPosition = 2; b.moduleWidth = 1; }, true},
      {"over the bars, light on dark",
       [](KBarcode& b) {
         b.textPosition = 2;
         b.moduleWidth = 1;
         // The negative spacing pulls the text up into the bars, so light text has to be merged
         // with light bars already in the rows.
         b.textSpacingY = -12;
         b.barColor = kWhiteRef;
         b.backgroundColor = kBlackRef;
       },
       true},
  };
  for (const Variant<KBarcode>& v : variants) {
    SCOPED_TRACE(v.name);
    const auto barcode = MakeLinear(u"Code 128", value.c_str());
    v.apply(*barcode);
    ExpectRouteMatchesPath(*barcode, v);
  }
}

// The matrix counterpart of LinearVariants. Modules have a height of their own here, so one entry
// gives them unequal sides, 2 x 5, where swapping the two would show.
std::vector<Variant<KBarcode2D>> MatrixVariants() {
  return {
      {"plain", [](KBarcode2D&) {}, true},
      {"module 1", [](KBarcode2D& s) { s.moduleWidth = s.moduleHeight = 1; }, true},
      {"modules 2 x 5, quiet zone", [](KBarcode2D& s) { s.moduleWidth = 2; s.moduleHeight = 5; s.quietZone = 9; }, true},
      {"light on dark", [](KBarcode2D& s) { s.darkColor = kWhiteRef; s.backgroundColor = kBlackRef; s.quietZone = 6; }, true},
      {"turned 180", [](KBarcode2D& s) { s.rotation = 180; }, true},
      {"window", [](KBarcode2D&) {}, true, [](const Rect& c) { return Inset(c); }},
      {"fit twice the size",
       [](KBarcode2D& s) {
         const Rect n = NominalSize(s);
         s.fitToBox = 1;
         s.widthDots = 2 * n.width;
         s.heightDots = 2 * n.height;
       },
       true},
      {"fit to an odd size",
       [](KBarcode2D& s) {
         // The additions differ, 5 across and 9 down, so the two directions are scaled by
         // different factors, neither of them whole.
         const Rect n = NominalSize(s);
         s.fitToBox = 1;
         s.widthDots = n.width + 5;
         s.heightDots = n.height + 9;
       },
       false},
      {"text below", [](KBarcode2D& s) { s.textPosition = 2; }, true},
      {"text above, light on dark, turned 270",
       [](KBarcode2D& s) { s.textPosition = 1; s.darkColor = kWhiteRef; s.backgroundColor = kBlackRef; s.rotation = 270; },
       true},
  };
}

TEST(SymbolRasterTest, MatrixRowsMatchThePathRoute) {
  for (const char16_t* symbology : {u"QR Code", u"PDF 417", u"Data Matrix"}) {
    for (const Variant<KBarcode2D>& v : MatrixVariants()) {
      SCOPED_TRACE(testing::Message() << (symbology[0] == u'Q' ? "QR" : symbology[0] == u'P' ? "PDF" : "DM") << ": "
                                      << v.name);
      // One value serves all three symbologies, so a failure in just one of them points to its
      // marks and not to the text.
      const auto symbol = MakeMatrix(symbology, u"https://label.example.com/item?id=20261221&lot=A7");
      v.apply(*symbol);
      ExpectRouteMatchesPath(*symbol, v);
    }
  }
}

// PDF 417 of every size the values give, module sizes 1 to 4, whole and clipped by a window.
TEST(SymbolRasterTest, Pdf417RowsMatchThePathRouteOverManyValues) {
  const Variant<KBarcode2D> variants[] = {
      {"plain", [](KBarcode2D&) {}, true},
      {"light on dark, window",
       [](KBarcode2D& s) { s.darkColor = kWhiteRef; s.backgroundColor = kBlackRef; s.quietZone = 3; }, true,
       [](const Rect& c) { return Inset(c); }},
  };
  // Width and height in dots. Most pairs are unequal, so mixing up the two would change the
  // picture.
  const int32_t modules[][2] = {{1, 1}, {1, 3}, {2, 2}, {3, 7}, {4, 5}};
  // Grows from one length to the next, so each value begins with the one before. Character i is
  // '!' plus i x 37 modulo 90, which stays between '!' and 'z': the first three are '!', 'F' and
  // 'k'.
  std::u16string value;
  // Steps of 13 give twelve lengths, from 1 to 144.
  for (int n = 1; n <= 150; n += 13) {
    while (value.size() < size_t(n)) value += static_cast<char16_t>(u'!' + (value.size() * 37) % 90);
    for (const auto& module : modules)
      for (const Variant<KBarcode2D>& v : variants) {
        SCOPED_TRACE(testing::Message() << n << " characters, modules " << module[0] << " x " << module[1] << ", "
                                        << v.name);
        const auto symbol = MakeMatrix(u"PDF 417", value);
        symbol->moduleWidth = module[0];
        symbol->moduleHeight = module[1];
        v.apply(*symbol);
        ExpectRouteMatchesPath(*symbol, v);
      }
  }
}

// Postnet of 1 to 12 digits, module widths 1 to 4, whole and clipped by a window.
TEST(SymbolRasterTest, PostnetRowsMatchThePathRouteOverManyValues) {
  const Variant<KBarcode> variants[] = {
      {"plain", [](KBarcode&) {}, true},
      {"light on dark, window",
       [](KBarcode& b) { b.barColor = kWhiteRef; b.backgroundColor = kBlackRef; b.quietZone = 3; }, true,
       [](const Rect& c) { return Inset(c); }},
  };
  std::u16string value;
  for (int n = 1; n <= 12; ++n) {
    // Seven has no factor in common with 10, so the first ten digits are all different: 7, 4, 1,
    // 8, 5, 2, 9, 6, 3, 0. From length 10 on, the value holds every digit.
    value += static_cast<char16_t>(u'0' + (n * 7) % 10);
    for (int32_t module = 1; module <= 4; ++module)
      for (const Variant<KBarcode>& v : variants) {
        SCOPED_TRACE(testing::Message() << n << " digits, module " << module << ", " << v.name);
        const auto barcode = MakeLinear(u"Postnet", value.c_str());
        barcode->moduleWidth = module;
        v.apply(*barcode);
        ExpectRouteMatchesPath(*barcode, v);
      }
  }
}

// The bars of the symbologies of modules and of wide and narrow bars over values of many lengths,
// module widths 1 to 5 and wide ratios from none to 3, whole, light on dark in a window, and fitted.
TEST(SymbolRasterTest, BarRowsMatchThePathRouteOverManyValues) {
  // The one digit string built below is given to all of these, so a symbology added here must
  // accept plain digits of each length used.
  const char16_t* const symbologies[] = {u"Codabar", u"Code 11", u"Code 39", u"Code 93", u"Code 128",
                                         u"Code 128 C", u"Interleaved 2 of 5", u"Standard 2 of 5", u"Plessey"};
  const Variant<KBarcode> variants[] = {
      {"plain", [](KBarcode&) {}, true},
      {"light on dark, window",
       [](KBarcode& b) { b.barColor = kWhiteRef; b.backgroundColor = kBlackRef; b.quietZone = 5; }, true,
       [](const Rect& c) { return Inset(c); }},
      {"fit to twice the width",
       [](KBarcode& b) {
         // Depends on the module width and wide ratio, both set by the loop before apply runs.
         // Taken earlier, the box would no longer be exactly twice the symbol's width.
         const Rect n = NominalSize(b);
         b.fitToBox = 1;
         b.widthDots = 2 * n.width;
         b.heightDots = n.height;
       },
       true},
  };
  const float ratios[] = {0.2f, 2.0f, 2.5f, 3.0f};
  // Digit i is (i x 7 + 3) modulo 10, so the value starts 3, 0, 7, 4, 1, and it is cut off at
  // lengths 1, 4, 7, 10 and 13.
  std::u16string value;
  for (int n = 1; n <= 13; n += 3) {
    while (value.size() < size_t(n)) value += static_cast<char16_t>(u'0' + (value.size() * 7 + 3) % 10);
    for (const char16_t* symbology : symbologies)
      for (int32_t module = 1; module <= 5; ++module)
        for (const Variant<KBarcode>& v : variants) {
          const std::u16string name(symbology);
          SCOPED_TRACE(testing::Message() << std::string(name.begin(), name.end()) << ", " << n << " digits, module "
                                          << module << ", " << v.name);
          const auto barcode = MakeLinear(symbology, value.c_str());
          barcode->moduleWidth = module;
          // Pairs ratios with modules without another loop. At length 1 the modules 1 to 5 take
          // the entries 2, 3, 0, 1, 2, so every length meets all four ratios.
          barcode->wideRatio = ratios[size_t(n + module) % std::size(ratios)];
          v.apply(*barcode);
          ExpectRouteMatchesPath(*barcode, v);
        }
  }
}

// Postnet of modules 5 to 9 pixels wide, the widest written a byte of modules at a time and the first
// beyond, in every variant of the linear symbols.
TEST(SymbolRasterTest, WidePostnetModulesMatchThePathRoute) {
  for (int32_t module = 5; module <= 9; ++module)
    for (const Variant<KBarcode>& v : LinearVariants()) {
      SCOPED_TRACE(testing::Message() << "module " << module << ", " << v.name);
      const auto barcode = MakeLinear(u"Postnet", u"1234567");
      // Variants that set a module width themselves replace this one, because apply runs later;
      // the others keep it.
      barcode->moduleWidth = module;
      v.apply(*barcode);
      ExpectRouteMatchesPath(*barcode, v);
    }
}

// The 1-bit bitmaps read back by ZXing.
TEST(SymbolRasterTest, OneBitSymbolsReadBack) {
  // The expected text differs from the value where a check digit is added: 590123412345 reads back
  // as 5901234123457 and 0123456 as 01234565.
  const struct {
    LinearSymbol symbol;
    LinearFormat format;
    std::string expected;
  } linear[] = {
      {{u"Codabar", u"12345678"}, LinearFormat::Codabar, "12345678"},
      {{u"Code 39", u"CODE39-0417"}, LinearFormat::Code39, "CODE39-0417"},
      {{u"Code 93", u"CODE93-0417"}, LinearFormat::Code93, "CODE93-0417"},
      {{u"Code 128", u"Kest-2026-0417"}, LinearFormat::Code128, "Kest-2026-0417"},
      {{u"EAN 13", u"590123412345"}, LinearFormat::Ean13, "5901234123457"},
      {{u"UPC E", u"0123456"}, LinearFormat::UpcE, "01234565"},
      {{u"Interleaved 2 of 5", u"12345678"}, LinearFormat::Itf, "12345678"},
  };
  for (const auto& c : linear) {
    for (const uint8_t textPosition : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << c.expected << ", text position " << int(textPosition));
      const auto barcode = MakeLinear(c.symbol.symbology, c.symbol.value);
      // The reader needs a light margin beside the bars to find where the symbol starts and ends.
      barcode->quietZone = 20;
      barcode->textPosition = textPosition;
      Point offset;
      const Bitmap raster = barcode->CreateRaster(offset);
      // Stops here if the raster is in 24 bits, since reading that back would say nothing about
      // the 1-bit rows.
      ASSERT_EQ(raster.Format(), PixelFormat::Mono1);
      const LinearReading reading = ReadLinear(raster, c.format);
      EXPECT_TRUE(reading.valid);
      EXPECT_EQ(reading.text, c.expected);
    }
  }
  // Kept as bytes because the matrix reader returns bytes. The text is ASCII, so widening each
  // character for the encoder and comparing the bytes read loses nothing.
  const std::string value = "https://label.example.com/item?id=20261221&lot=A7";
  const struct {
    const char16_t* symbology;
    MatrixFormat format;
  } matrix[] = {{u"QR Code", MatrixFormat::Qr}, {u"PDF 417", MatrixFormat::Pdf417},
                {u"Data Matrix", MatrixFormat::DataMatrix}};
  for (const auto& c : matrix) {
    const auto symbol = MakeMatrix(c.symbology, std::u16string(value.begin(), value.end()));
    symbol->quietZone = 12;
    Point offset;
    const Bitmap raster = symbol->CreateRaster(offset);
    ASSERT_EQ(raster.Format(), PixelFormat::Mono1);
    const MatrixReading reading = ReadMatrix(raster, c.format);
    EXPECT_TRUE(reading.valid);
    EXPECT_EQ(reading.bytes, value);
  }
}

}  // namespace

namespace {

Bitmap RasterOf(const KSymbolElement& element) {
  // The offset is required by the call but plays no part in comparing rasters.
  Point offset;
  return element.CreateRaster(offset);
}

}  // namespace

// A thread's rasters share the room of their marks: each symbol, after any other (a module grid, bars,
// bars with a text line, a symbol that is refused), gives the raster it gives on a thread of its own.
TEST(SymbolRasterTest, RastersInTurnOnOneThreadMatchEachAlone) {
  // The order matters: positions 1, 2, 3 and 5 are named below, and the refused symbol stands
  // between good ones so that its effect on the next raster is seen in both directions.
  std::vector<std::unique_ptr<KSymbolElement>> symbols;
  symbols.push_back(MakeMatrix(u"QR Code", u"https://label.example.com/item?id=20261221"));
  symbols.push_back(MakeLinear(u"EAN 13", u"590123412345"));
  symbols.push_back(MakeLinear(u"Code 128", u"Kest-2026-0417"));
  symbols.push_back(MakeLinear(u"EAN 13", u"59012341234X"));  // refused: no raster
  symbols.push_back(MakeLinear(u"Code 39", u"CODE39-0417"));
  symbols.push_back(MakeLinear(u"Postnet", u"12345678901"));
  symbols.push_back(MakeMatrix(u"Data Matrix", u"KEST-0417"));
  // The cast holds because these three come from MakeLinear. They get a text line, while the Code
  // 39 at position 4 stays bars alone.
  for (const size_t i : {1, 2, 5}) static_cast<KBarcode&>(*symbols[i]).textPosition = 1;
  std::vector<Bitmap> alone;
  // A new thread for each symbol means nothing is left from an earlier one. Joining before the
  // next starts keeps push_back to one thread at a time and the results in the order of symbols.
  for (const auto& symbol : symbols) std::thread([&] { alone.push_back(RasterOf(*symbol)); }).join();
  for (int turn = 0; turn < 2; ++turn) {
    for (size_t k = 0; k < symbols.size(); ++k) {
      // Forwards, then backwards, so the neighbours change: the EAN 13 at position 1 comes after
      // the QR code in the first turn and after the Code 128 in the second.
      const size_t i = turn == 0 ? k : symbols.size() - 1 - k;
      SCOPED_TRACE(testing::Message() << "turn " << turn << ", symbol " << i);
      const Bitmap raster = RasterOf(*symbols[i]);
      // A refused symbol must stay refused, and a good one must not come out null after it. Only
      // then are there bits to compare.
      ASSERT_EQ(raster.IsNull(), alone[i].IsNull());
      if (!raster.IsNull()) ExpectSameBits(raster, alone[i]);
    }
  }
  // Makes sure the list held both kinds. If every raster were null, the comparisons above would
  // pass without having compared anything.
  EXPECT_TRUE(alone[3].IsNull());
  EXPECT_FALSE(alone[2].IsNull());
}
