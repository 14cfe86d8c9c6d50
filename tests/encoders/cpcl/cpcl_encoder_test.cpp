// CPCL command bytes: header, trailer, native lines, boxes, barcodes, QR Code and PDF417, and data that
// would end its command line.

#include <gtest/gtest.h>

#include <string>

#include "label/encoders/cpcl/cpcl_encoder.h"
#include "tests/encoders/command_graphics.h"
#include "tests/encoders/line_language_fixtures.h"

namespace {

using namespace orvane;
using encoders_test::BarcodeSetup;
using encoders_test::GraphicCommand;
using encoders_test::Job;
using encoders_test::SymbolSetup;

// Feeds lines, shapes, codes and text to the CPCL encoder and checks which become commands of the
// language and which are sent as EG graphics. Native output is compared as exact text through
// Body, which takes away this header and the trailer. Graphic output goes through Parsed, which
// checks that each payload is intact and keeps the remaining commands as lines. Header and trailer
// make up four such lines, so a count of four means that no native command was written beside the
// graphics.
const std::string kHeader = "! 0 254 254 600 1\r\nPW 800\r\n";
const std::string kTrailer = "FORM\r\nPRINT\r\n";

// Fits an unrotated 800 x 600 page with one copy, since kHeader spells out those values. Cases
// with a turned page have to use Parsed.
std::string Body(Job<CPCLEncoder>& job) { return encoders_test::CommandsBetween(job.Output(), kHeader, kTrailer); }

encoders_test::ParsedCommands Parsed(Job<CPCLEncoder>& job) {
  return encoders_test::ParseCommands(job.Output(), GraphicCommand::kCpclEg);
}

TEST(CpclEncoder, HeaderCarriesResolutionHeightQuantityAndWidth) {
  struct Case {
    int32_t rotation, copies, loadDpi, templateDpi;
    const char* out;
  } cases[] = {
      {0, 2, 203, 203, "! 0 203 203 400 2\r\nPW 576\r\nFORM\r\nPRINT\r\n"},
      {90, 2, 203, 203, "! 0 203 203 576 2\r\nPW 400\r\nFORM\r\nPRINT\r\n"},
      {0, 7, 203, 203, "! 0 203 203 400 7\r\nPW 576\r\nFORM\r\nPRINT\r\n"},
      // The resolution is the template's own, whatever it was loaded at.
      {0, 1, 300, 203, "! 0 203 203 400 1\r\nPW 576\r\nFORM\r\nPRINT\r\n"},
  };
  // A page turned by 90 degrees swaps the sides: 576 x 400 gives a height field of 576 and PW 400.
  // The copies go into the header's last field and are not repeated as labels.
  for (const Case& c : cases) {
    KPaper paper;
    encoders_test::SetSheet(paper, 576, 400, c.rotation, c.loadDpi);
    paper.templateDpi = c.templateDpi;
    CPCLEncoder e(paper, c.copies, 1);
    // With nothing encoded between the two calls, the output is the bare header and trailer.
    e.BeginLabel();
    e.EndLabel();
    std::string out;
    e.TakeOutput(out);
    EXPECT_EQ(out, c.out) << c.rotation << " " << c.loadDpi;
  }
}

TEST(CpclEncoder, SolidLinesAndPlainBoxesAreNative) {
  Job<CPCLEncoder> job(800, 600);
  job.encoder->DrawLine(100, 10, 100, 200, 4, 0);
  job.encoder->DrawLine(10, 20, 110, 20, 3, 0);
  job.encoder->DrawLine(0, 100, 100, 0, 3, 0);
  // The stroke is centred on the outline, so the corners move out by half of it: 50 - 2 = 48 and
  // 60 - 2 = 58, then 50 + 100 + 2 = 152 and 60 + 40 + 2 = 102.
  ShapeValues box;
  box.anchor = {50, 60};
  box.width = 100;
  box.height = 40;
  box.strokeWidth = 4;
  job.encoder->EncodeBoxValues(box);
  // An upright or level line is moved back by half its width, rounded down: x = 100 - 4 / 2 = 98
  // and y = 20 - 3 / 2 = 19. The slanted line keeps its end points as given.
  EXPECT_EQ(Body(job),
            "LINE 98 10 98 200 4\r\n"
            "LINE 10 19 110 19 3\r\n"
            "LINE 0 100 100 0 3\r\n"
            "BOX 48 58 152 102 4\r\n");
}

TEST(CpclEncoder, DashedLinesFilledBoxesAndEllipsesAreGraphics) {
  Job<CPCLEncoder> job(800, 600);
  job.encoder->DrawLine(0, 100, 100, 0, 3, 1);
  ShapeValues shape;
  shape.anchor = {50, 60};
  shape.width = 100;
  shape.height = 40;
  shape.strokeWidth = 2;
  shape.fill = 0;
  job.encoder->EncodeBoxValues(shape);
  shape.fill = -1;
  job.encoder->EncodeEllipseValues(shape);
  const encoders_test::ParsedCommands parsed = Parsed(job);
  ASSERT_TRUE(parsed.ok);
  ASSERT_EQ(parsed.graphics.size(), 3u);
  // Header and trailer alone, so none of the three shapes was also drawn natively.
  EXPECT_EQ(parsed.lines.size(), 4u);
  // Graphics come back in drawing order: line, box, ellipse. The box's picture includes the outer
  // half of its stroke, so it starts at 50 - 2 / 2 = 49; for the same reason the ellipse starts at
  // y = 59.
  EXPECT_EQ(parsed.graphics[1].x, 49);
  EXPECT_EQ(parsed.graphics[2].y, 59);
}

TEST(CpclEncoder, BarcodesInThePageOrientationAreNative) {
  struct Case {
    BarcodeSetup setup;
    const char* commands;
  } cases[] = {
      {{}, "BT 7 0 5\r\nB 128 2 1 80 20 30 12345\r\nBT OFF\r\n"},
      {{.textPosition = 0}, "B 128 2 1 80 20 30 12345\r\n"},
      {{.symbology = "Code 39", .ratio = 2.0f}, "BT 7 0 5\r\nB 39 2 1 80 20 30 12345\r\nBT OFF\r\n"},
      {{.symbology = "Code 39", .ratio = 2.5f}, "BT 7 0 5\r\nB 39 2 3 80 20 30 12345\r\nBT OFF\r\n"},
      {{.symbology = "EAN 8", .text = u"1234567", .textPosition = 0}, "B EAN8 2 1 80 20 30 1234567\r\n"},
      {{.symbology = "Codabar", .text = u"123", .textPosition = 0}, "B CODABAR 2 1 80 20 30 123\r\n"},
  };
  // The BT pair brackets the barcode when the text under it is wanted, and BT OFF keeps the
  // setting from reaching later barcodes. With textPosition 0 neither line is written.
  for (const Case& c : cases) {
    Job<CPCLEncoder> job(800, 600);
    job.encoder->EncodeBarcode(*encoders_test::MakeBarcode(c.setup));
    EXPECT_EQ(Body(job), c.commands) << c.setup.symbology;
  }
}

TEST(CpclEncoder, BarcodesTheCommandCannotExpressAreGraphics) {
  struct Case {
    BarcodeSetup setup;
    int32_t pageRotation;
  } cases[] = {
      {{}, 90},
      {{.rotation = 90}, 0},
      {{.symbology = "Interleaved 2 of 5", .text = u"1234"}, 0},
      {{.symbology = "Code 128 A", .text = u"AB"}, 0},
      {{.textPosition = 1}, 0},
      {{.graphicOnly = true}, 0},
  };
  // Each row departs in one respect from a barcode that the test above shows as native, so a
  // failure points to the condition that was missed. The first row leaves the barcode alone and
  // turns the page.
  for (const Case& c : cases) {
    Job<CPCLEncoder> job(800, 600, c.pageRotation);
    job.encoder->EncodeBarcode(*encoders_test::MakeBarcode(c.setup));
    const encoders_test::ParsedCommands parsed = Parsed(job);
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.graphics.size(), 1u) << c.setup.symbology << " " << c.pageRotation;
    // A fifth line would mean that the barcode was sent both as a command and as a picture.
    EXPECT_EQ(parsed.lines.size(), 4u);
  }
}

TEST(CpclEncoder, QrAndPdf417AreNativeAndDataMatrixIsAGraphic) {
  Job<CPCLEncoder> qr(800, 600);
  qr.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.x = 10, .y = 20, .module = 3}));
  // Position and module size go straight into the command. The data sit on a line of their own
  // after "MA,", and ENDQR closes the block.
  EXPECT_EQ(Body(qr), "B QR 10 20 M 2 U 3\r\nMA,KEST-QR\r\nENDQR\r\n");
  Job<CPCLEncoder> pdf(800, 600);
  pdf.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.kind = "PDF 417", .module = 2, .moduleHeight = 6}));
  // PDF417 takes two sizes: the module width 2 as XD and the row height 6 as YD.
  EXPECT_EQ(Body(pdf), "B PDF-417 50 60 XD 2 YD 6\r\nKEST-QR\r\nENDPDF\r\n");
  Job<CPCLEncoder> matrix(800, 600);
  matrix.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.kind = "Data Matrix"}));
  const encoders_test::ParsedCommands parsed = Parsed(matrix);
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.graphics.size(), 1u);
}

TEST(CpclEncoder, DataThatWouldEndItsCommandLineGoesTheGraphicRoute) {
  // The QR data try to close the block and print a label of their own.
  const std::u16string attacks[] = {u"1\r\nENDQR\r\nFORM\r\nPRINT", u"12\n34", u"12\r34", u"12\x1B" u"34"};
  // CPCL ends a command at the line break, so a break inside the data would make the rest of the
  // data a command. The values cover CR LF, a lone LF, a lone CR and an escape character. The last
  // literal is in two pieces because \x takes all hex digits that follow, and "34" would become
  // part of the character.
  for (const std::u16string& attack : attacks) {
    Job<CPCLEncoder> job(800, 600);
    job.encoder->EncodeBarcode(*encoders_test::MakeBarcode({.text = attack}));
    job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.text = attack}));
    job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.kind = "PDF 417", .text = attack}));
    const encoders_test::ParsedCommands parsed = Parsed(job);
    // Also shows that the pictures sent in place of the commands are complete, since a damaged
    // payload would clear ok.
    ASSERT_TRUE(parsed.ok);
    // Header and trailer only: no command holds the data.
    EXPECT_EQ(parsed.lines, (std::vector<std::string>{"! 0 254 254 600 1", "PW 800", "FORM", "PRINT"}));
  }
}

TEST(CpclEncoder, DataIsInTheAnsiCodePage) {
  Job<CPCLEncoder> job(800, 600);
  job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.text = u"打印\u0E01"}));
  // GBK has no code for the Thai letter U+0E01, so the encoder must treat such a character just as
  // the Gbk helper does. The two Chinese characters take two bytes each.
  EXPECT_EQ(Body(job), "B QR 50 60 M 2 U 4\r\nMA," + encoders_test::Gbk("打印\u0E01") + "\r\nENDQR\r\n");
}

TEST(CpclEncoder, PlainTextIsAGraphic) {
  Job<CPCLEncoder> job(800, 600);
  job.encoder->EncodeText(*encoders_test::MakeText({}));
  const encoders_test::ParsedCommands parsed = Parsed(job);
  ASSERT_TRUE(parsed.ok);
  ASSERT_EQ(parsed.graphics.size(), 1u);
  // The graphic's x is given in dots and is not rounded to a whole byte, so 10 stays 10.
  EXPECT_EQ(parsed.graphics[0].x, 10);
  EXPECT_EQ(parsed.graphics[0].y, 20);
}

}  // namespace
