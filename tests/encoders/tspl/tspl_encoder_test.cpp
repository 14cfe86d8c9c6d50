// TSPL and its three printer models: SIZE and GAP, shapes, barcodes, QR, PDF417 and Data Matrix, texts,
// the quoted-field escape and the trailer.

#include <gtest/gtest.h>

#include <string>

#include "label/encoders/tspl/tspl_encoder.h"
#include "tests/encoders/command_graphics.h"
#include "tests/encoders/line_language_fixtures.h"

namespace {

using namespace orvane;
using encoders_test::BarcodeSetup;
using encoders_test::GraphicCommand;
using encoders_test::Job;
using encoders_test::SymbolSetup;
using encoders_test::TextSetup;

// Written for an unturned 800 x 600 sheet at ten dots per millimetre. Its six lines and the one of
// kTrailer are the 7 lines the graphic tests count: more would mean that a native command was
// written as well.
const std::string kHeader = "SIZE 80 mm,60 mm\r\nGAP 0 mm,0 mm\r\nSPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nCLS\r\n";
const std::string kTrailer = "PRINT 1,1\r\n";

// Fits unturned 800 x 600 jobs of one copy, as both ends are fixed text. A quarter-turned page has
// another SIZE, so tests with turned pages search between CLS and PRINT instead.
template <typename Encoder = TSPLEncoder>
std::string Body(Job<Encoder>& job) {
  return encoders_test::CommandsBetween(job.Output(), kHeader, kTrailer);
}

encoders_test::ParsedCommands Parsed(const std::string& out) {
  return encoders_test::ParseCommands(out, GraphicCommand::kTsplBitmap);
}

// Leaves out EndLabel, so the text stops after CLS. The instances share one function type, which
// lets the table below hold a different model in each row.
template <typename Encoder>
std::string Header(int32_t rotation) {
  KPaper paper;
  encoders_test::SetSheet(paper, 600, 400, rotation);
  paper.offsetX = 30;
  paper.offsetY = 0;
  Encoder e(paper, 1, 1);
  e.BeginLabel();
  std::string out;
  e.TakeOutput(out);
  return out;
}

TEST(TsplEncoder, HeadersOfTheModels) {
  using HeaderOf = std::string (*)(int32_t);
  // offsetX = 30 becomes a 3 mm gap, which moves from the first GAP value to the second on a
  // quarter turn, along with the swapped SIZE. The HPRT model writes 2 mm in the first place at
  // either turn and leaves SPEED and DENSITY out.
  struct Case {
    HeaderOf header;
    int32_t rotation;
    const char* expected;
  } cases[] = {
      {Header<TSPLEncoder>, 0,
       "SIZE 60 mm,40 mm\r\nGAP 3 mm,0 mm\r\nSPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nCLS\r\n"},
      {Header<TSPLEncoder>, 90,
       "SIZE 40 mm,60 mm\r\nGAP 0 mm,3 mm\r\nSPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nCLS\r\n"},
      {Header<TSPLEncoderSPRT>, 270,
       "SIZE 40 mm,60 mm\r\nGAP 0 mm,3 mm\r\nSPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nCLS\r\n"},
      {Header<TSPLEncoderHPRT>, 0, "SIZE 60 mm,40 mm\r\nGAP 2 mm,0 mm\r\nDIRECTION 1\r\nCLS\r\n"},
      {Header<TSPLEncoderHPRT>, 90, "SIZE 40 mm,60 mm\r\nGAP 2 mm,0 mm\r\nDIRECTION 1\r\nCLS\r\n"},
      {Header<TSPLEncoderGPRT>, 0,
       "SIZE 60 mm,40 mm\r\nGAP 3 mm,0 mm\r\nSPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nCLS\r\n"},
      {Header<TSPLEncoderGPRT>, 180,
       "SIZE 60 mm,40 mm\r\nGAP 3 mm,0 mm\r\nSPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nCLS\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.header(c.rotation), c.expected) << c.rotation;
}

TEST(TsplEncoder, SizeCountsCellsGapsAndMarginsInWholeMillimetres) {
  KPaper paper;
  encoders_test::SetSheet(paper, 255, 304, 0);
  paper.columns = 2;
  paper.columnGap = 20;
  paper.leftMargin = 15;
  // Zero rows still count as one: the height is that of a single 304-dot cell.
  paper.rows = 0;
  paper.offsetY = 25;
  TSPLEncoder e(paper, 3, 1);
  e.BeginLabel();
  e.EndLabel();
  std::string out;
  e.TakeOutput(out);
  // 2 x 25.5 + 2.0 + 1.5 = 54.5 mm, rounded up; 30.4 mm rounded down; the 2.5 mm offset rounds up.
  EXPECT_EQ(out, "SIZE 55 mm,30 mm\r\nGAP 0 mm,3 mm\r\nSPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nCLS\r\nPRINT 3,1\r\n");
}

TEST(TsplEncoder, BarsBoxesAndEllipsesAreNative) {
  Job<TSPLEncoder> job(800, 600);
  job.encoder->DrawLine(100, 10, 100, 200, 4, 0);
  job.encoder->DrawLine(110, 20, 10, 20, 3, 0);
  ShapeValues shape;
  shape.anchor = {50, 60};
  shape.width = 100;
  shape.height = 40;
  shape.strokeWidth = 4;
  job.encoder->EncodeBoxValues(shape);
  shape.strokeWidth = 2;
  job.encoder->EncodeEllipseValues(shape);
  // The bars start half a stroke before their line, 100 - 2 = 98 and 20 - 1 = 19, and the second,
  // drawn right to left, still starts at its smaller x. BOX ends in the opposite corner, 50 + 100
  // + 2 = 152 and 60 + 40 + 2 = 102, but ELLIPSE takes width and height, 100 + 2 and 40 + 2.
  EXPECT_EQ(Body(job),
            "BAR 98,10,4,190\r\n"
            "BAR 10,19,100,3\r\n"
            "BOX 48,58,152,102,4\r\n"
            "ELLIPSE 49,59,102,42,2\r\n");
}

TEST(TsplEncoder, ObliqueAndDashedLinesAndTheGprtEllipseAreGraphics) {
  Job<TSPLEncoder> job(800, 600);
  job.encoder->DrawLine(0, 100, 100, 0, 3, 0);
  job.encoder->DrawLine(10, 20, 110, 20, 3, 2);
  const encoders_test::ParsedCommands lines = Parsed(job.Output());
  ASSERT_TRUE(lines.ok);
  EXPECT_EQ(lines.graphics.size(), 2u);
  EXPECT_EQ(lines.lines.size(), 7u);

  // The base model writes this same shape as ELLIPSE; here its picture starts at the same 49,59,
  // half of the 2-dot stroke outside the anchor.
  Job<TSPLEncoderGPRT> gprt(800, 600);
  ShapeValues ellipse;
  ellipse.anchor = {50, 60};
  ellipse.width = 100;
  ellipse.height = 40;
  ellipse.strokeWidth = 2;
  gprt.encoder->EncodeEllipseValues(ellipse);
  const encoders_test::ParsedCommands shapes = Parsed(gprt.Output());
  ASSERT_TRUE(shapes.ok);
  ASSERT_EQ(shapes.graphics.size(), 1u);
  EXPECT_EQ(shapes.graphics[0].x, 49);
  EXPECT_EQ(shapes.graphics[0].y, 59);
}

TEST(TsplEncoder, BarcodesWithTextBelowAreNative) {
  // The field after the height is the alignment plus one. The last two numbers before the data are
  // the narrow and wide bar: Code 39 multiplies 2 by its ratio, giving 4 or 6, while the others
  // here repeat the 2. On the page turned by 90 the anchor 20,30 goes to 600 - 30 = 570, 20.
  struct Case {
    BarcodeSetup setup;
    int32_t pageRotation;
    const char* line;
  } cases[] = {
      {{}, 0, "BARCODE 20,30,\"EAN128\",80,2,0,2,2,\"12345\"\r\n"},
      {{.alignment = 0}, 0, "BARCODE 20,30,\"EAN128\",80,1,0,2,2,\"12345\"\r\n"},
      {{.alignment = 2}, 0, "BARCODE 20,30,\"EAN128\",80,3,0,2,2,\"12345\"\r\n"},
      {{.symbology = "Code 39", .ratio = 2.0f}, 0, "BARCODE 20,30,\"39\",80,2,0,2,4,\"12345\"\r\n"},
      {{.symbology = "Code 39", .ratio = 3.0f}, 0, "BARCODE 20,30,\"39\",80,2,0,2,6,\"12345\"\r\n"},
      {{.symbology = "Codabar", .text = u"123"}, 0, "BARCODE 20,30,\"CODA\",80,2,0,2,2,\"123\"\r\n"},
      {{.rotation = 90}, 0, "BARCODE 20,30,\"EAN128\",80,2,90,2,2,\"12345\"\r\n"},
      {{}, 90, "BARCODE 570,20,\"EAN128\",80,2,90,2,2,\"12345\"\r\n"},
  };
  for (const Case& c : cases) {
    Job<TSPLEncoder> job(800, 600, c.pageRotation);
    job.encoder->EncodeBarcode(*encoders_test::MakeBarcode(c.setup));
    const std::string out = job.Output();
    EXPECT_NE(out.find(std::string("CLS\r\n") + c.line + "PRINT 1,1\r\n"), std::string::npos) << out;
  }
}

TEST(TsplEncoder, BarcodesTheCommandCannotExpressAreGraphics) {
  const BarcodeSetup cases[] = {
      {.textPosition = 0}, {.alignment = 3}, {.symbology = "Code 11", .text = u"12"}, {.graphicOnly = true},
      {.rotation = 30},
  };
  for (const BarcodeSetup& setup : cases) {
    Job<TSPLEncoder> job(800, 600);
    job.encoder->EncodeBarcode(*encoders_test::MakeBarcode(setup));
    const encoders_test::ParsedCommands parsed = Parsed(job.Output());
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.graphics.size(), 1u) << setup.symbology << " " << setup.textPosition;
    EXPECT_EQ(parsed.lines.size(), 7u);
  }
}

TEST(TsplEncoder, TwoDimensionalSymbolsAreNative) {
  // The page turned by 270 takes the anchor 50,60 to 60, 800 - 50 = 750, and its turn ends up in
  // the command's rotation field.
  struct Case {
    SymbolSetup setup;
    int32_t pageRotation;
    const char* line;
  } cases[] = {
      {{}, 0, "QRCODE 50,60,M,4,A,0,\"KEST-QR\"\r\n"},
      {{.rotation = 180}, 0, "QRCODE 50,60,M,4,A,180,\"KEST-QR\"\r\n"},
      {{.kind = "PDF 417", .module = 2, .moduleHeight = 6}, 0, "PDF417 50,60,2,6,0,\"KEST-QR\"\r\n"},
      {{.kind = "PDF 417", .module = 2, .moduleHeight = 6}, 270, "PDF417 60,750,2,6,270,\"KEST-QR\"\r\n"},
      {{.kind = "Data Matrix", .module = 3, .moduleHeight = 3}, 0, "DMATRIX 50,60,3,3,x3,0,0,\"KEST-QR\"\r\n"},
  };
  for (const Case& c : cases) {
    Job<TSPLEncoder> job(800, 600, c.pageRotation);
    job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol(c.setup));
    const std::string out = job.Output();
    EXPECT_NE(out.find(std::string("CLS\r\n") + c.line + "PRINT 1,1\r\n"), std::string::npos) << out;
  }
}

TEST(TsplEncoder, TurnedDataMatrixIsAGraphic) {
  // A turn from the page or from the element is enough; the QR Code and PDF417 cases above stay
  // native when turned.
  for (const auto& [page, element] : {std::pair{90, 0}, std::pair{180, 0}, std::pair{270, 0}, std::pair{0, 90}}) {
    Job<TSPLEncoder> job(800, 600, page);
    job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.kind = "Data Matrix", .rotation = element}));
    const encoders_test::ParsedCommands parsed = Parsed(job.Output());
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.graphics.size(), 1u) << page << " " << element;
    EXPECT_EQ(parsed.lines.size(), 7u);
  }
}

TEST(TsplEncoder, QuotedDataCannotEndItsCommand) {
  // A quote is escaped and a backslash stays itself.
  const std::u16string quoted = u"a\"b\\c";
  // The quote becomes \["], so the field a"b\c is sent as a\["]b\c.
  const std::string escaped = "\"a\\[\"]b\\c\"\r\n";
  // This model is used because it also writes texts as TEXT; the base model would draw the text as
  // a graphic and leave that field's escape untested.
  Job<TSPLEncoderSPRT> job(800, 600);
  job.encoder->EncodeBarcode(*encoders_test::MakeBarcode({.text = quoted}));
  job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.text = quoted}));
  job.encoder->EncodeText(*encoders_test::MakeText({.text = quoted}));
  EXPECT_EQ(Body(job), "BARCODE 20,30,\"EAN128\",80,2,0,2,2," + escaped + "QRCODE 50,60,M,4,A,0," + escaped +
                           "TEXT 10,20,\"TSS24.BF2\",0,1,1," + escaped);
  // Data with a line end or another control character never reach a command: they print as graphics.
  for (const std::u16string& data : {std::u16string(u"a\r\nPRINT 99\r\n"), std::u16string(u"a\x1B!b")}) {
    Job<TSPLEncoderSPRT> controls(800, 600);
    controls.encoder->EncodeBarcode(*encoders_test::MakeBarcode({.text = data}));
    controls.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.text = data}));
    controls.encoder->EncodeText(*encoders_test::MakeText({.text = data}));
    // A line end inside a quoted field would start a new command, here PRINT 99, so the data must
    // not show up among the lines.
    const encoders_test::ParsedCommands parsed = Parsed(controls.Output());
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.graphics.size(), 3u);
    EXPECT_EQ(parsed.lines.size(), 7u);  // the header and the trailer
  }
}

TEST(TsplEncoder, DataIsInTheAnsiCodePage) {
  Job<TSPLEncoder> job(800, 600);
  // The Thai letter has no GBK code, so the case also covers a character the code page can't hold.
  job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.text = u"标签\u0E01"}));
  EXPECT_EQ(Body(job), "QRCODE 50,60,M,4,A,0,\"" + encoders_test::Gbk("标签\u0E01") + "\"\r\n");
}

TEST(TsplEncoder, ResidentFontTextOfTheSprtAndGprtModels) {
  // The multiplier follows the height over 24, with a half going down, held between 1 and 4: 40 /
  // 24 gives 2, 36 / 24 = 1.5 gives 1, 12 gives 1 and 200 gives 4 rather than 8. In the last row
  // 270 + 180 wraps to 90 and the anchor 10,20 lands at 800 - 10, 600 - 20.
  struct Case {
    TextSetup setup;
    int32_t pageRotation;
    const char* line;
  } cases[] = {
      {{.fontHeight = 40}, 0, "TEXT 10,20,\"TSS24.BF2\",0,2,2,\"Kest\"\r\n"},
      {{.fontHeight = 36}, 0, "TEXT 10,20,\"TSS24.BF2\",0,1,1,\"Kest\"\r\n"},
      {{.fontHeight = 12}, 0, "TEXT 10,20,\"TSS24.BF2\",0,1,1,\"Kest\"\r\n"},
      {{.fontHeight = 200}, 0, "TEXT 10,20,\"TSS24.BF2\",0,4,4,\"Kest\"\r\n"},
      {{.fontHeight = 72, .rotation = 90}, 0, "TEXT 10,20,\"TSS24.BF2\",90,3,3,\"Kest\"\r\n"},
      {{.fontHeight = 24, .rotation = 270}, 180, "TEXT 790,580,\"TSS24.BF2\",90,1,1,\"Kest\"\r\n"},
  };
  for (const Case& c : cases) {
    Job<TSPLEncoderSPRT> sprt(800, 600, c.pageRotation);
    sprt.encoder->EncodeText(*encoders_test::MakeText(c.setup));
    Job<TSPLEncoderGPRT> gprt(800, 600, c.pageRotation);
    gprt.encoder->EncodeText(*encoders_test::MakeText(c.setup));
    for (const std::string& out : {sprt.Output(), gprt.Output()})
      EXPECT_NE(out.find(std::string("CLS\r\n") + c.line + "PRINT 1,1\r\n"), std::string::npos) << out;
  }
}

TEST(TsplEncoder, OtherTextsAreGraphics) {
  // The pointer argument is there to name the encoder type and is never read, so null will do.
  const auto graphics = []<typename Encoder>(const TextSetup& setup, Encoder*) {
    Job<Encoder> job(800, 600);
    job.encoder->EncodeText(*encoders_test::MakeText(setup));
    const encoders_test::ParsedCommands parsed = Parsed(job.Output());
    EXPECT_TRUE(parsed.ok);
    // The count of graphics alone would miss a native TEXT written beside the picture, so the text
    // itself must not appear in a command line.
    for (const std::string& line : parsed.lines) EXPECT_EQ(line.find("Kest"), std::string::npos) << line;
    return parsed.graphics.size();
  };
  // Default settings print as a graphic on these two models. The SPRT model writes them as TEXT,
  // so in the loop below the one changed field is what rules the command out.
  const TextSetup plain{};
  EXPECT_EQ(graphics(plain, static_cast<TSPLEncoder*>(nullptr)), 1u);
  EXPECT_EQ(graphics(plain, static_cast<TSPLEncoderHPRT*>(nullptr)), 1u);
  for (const TextSetup& setup : {TextSetup{.rotation = 45}, TextSetup{.singleLine = false}, TextSetup{.autoSize = false},
                               TextSetup{.fitToWidth = true}, TextSetup{.inverse = true}})
    EXPECT_EQ(graphics(setup, static_cast<TSPLEncoderSPRT*>(nullptr)), 1u);
}

}  // namespace
