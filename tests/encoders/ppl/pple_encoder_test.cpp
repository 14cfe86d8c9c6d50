// PPLE command bytes: header, trailer, native lines, boxes, barcodes and 2D symbols, RFID tag writes,
// and the quoted-field escape against data that tries to end its command.

#include <gtest/gtest.h>

#include <string>

#include "label/encoders/base/tag_access_password.h"
#include "label/encoders/ppl/pple_encoder.h"
#include "tests/encoders/command_graphics.h"
#include "tests/encoders/line_language_fixtures.h"

namespace {

using namespace orvane;
using encoders_test::BarcodeSetup;
using encoders_test::GraphicCommand;
using encoders_test::Job;
using encoders_test::SymbolSetup;

// The second number of Q is the gap: 2 mm at 254 dpi is 20 dots.
const std::string kHeader = "N\r\nq800\r\nQ600,20\r\nI8,G\r\nR0,0\r\nZT\r\n";  // 800 x 600 at 254 dpi

// The commands between the header and the trailer of an 800 x 600 sheet.
std::string Body(Job<PPLEEncoder>& job) { return encoders_test::CommandsBetween(job.Output(), kHeader, "W1\r\n"); }

// At 203 dpi 2 mm is 15.98 dots, written as 16. Quarter turns swap 400 and 240 while a half turn
// does not, and a vertical offset of 24 takes the place of the default gap. In the last case,
// using the load resolution of 300 would give 24 instead of 16.
TEST(PpleEncoder, HeaderStatesTheTurnedSheetAndATwoMillimetreGap) {
  struct Case {
    int32_t rotation, offsetY, loadDpi, templateDpi;
    const char* header;
  } cases[] = {
      {0, 0, 203, 203, "N\r\nq400\r\nQ240,16\r\nI8,G\r\nR0,0\r\nZT\r\n"},
      {90, 0, 203, 203, "N\r\nq240\r\nQ400,16\r\nI8,G\r\nR0,0\r\nZT\r\n"},
      {270, 0, 203, 203, "N\r\nq240\r\nQ400,16\r\nI8,G\r\nR0,0\r\nZT\r\n"},
      {180, 0, 203, 203, "N\r\nq400\r\nQ240,16\r\nI8,G\r\nR0,0\r\nZT\r\n"},
      {0, 24, 203, 203, "N\r\nq400\r\nQ240,24\r\nI8,G\r\nR0,0\r\nZT\r\n"},
      // The gap is 2 mm at the template's own resolution, whatever it was loaded at.
      {0, 0, 300, 203, "N\r\nq400\r\nQ240,16\r\nI8,G\r\nR0,0\r\nZT\r\n"},
  };
  for (const Case& c : cases) {
    KPaper paper;
    encoders_test::SetSheet(paper, 400, 240, c.rotation, c.loadDpi);
    // SetSheet has just set both resolutions to loadDpi, so this must come after it.
    paper.templateDpi = c.templateDpi;
    paper.offsetYDots = c.offsetY;
    PPLEEncoder e(paper, 1, 1);
    e.BeginLabel();
    std::string out;
    // The output is taken without EndLabel, so it holds the header alone and can be compared
    // whole.
    e.TakeOutput(out);
    EXPECT_EQ(out, c.header) << c.rotation << " " << c.offsetY << " " << c.loadDpi;
  }
}

TEST(PpleEncoder, TrailerCarriesTheQuantity) {
  for (const auto& [copies, trailer] : {std::pair{1, "W1\r\n"}, std::pair{5, "W5\r\n"}}) {
    Job<PPLEEncoder> job(800, 600, 0, copies);
    const std::string out = job.Output();
    // Only the tail is compared, so the check does not depend on the header.
    EXPECT_EQ(out.substr(out.size() - std::string(trailer).size()), trailer);
  }
}

TEST(PpleEncoder, SolidLinesAndPlainBoxesAreNative) {
  Job<PPLEEncoder> job(800, 600);
  // Straight strokes move back by half their thickness: 20 - 1 = 19 for the level line and 100 - 2
  // = 98 for the upright one. The diagonal goes out as LS with its end points unchanged.
  job.encoder->DrawLine(10, 20, 110, 20, 3, 0);
  job.encoder->DrawLine(100, 10, 100, 200, 4, 0);
  job.encoder->DrawLine(0, 100, 100, 0, 3, 0);
  ShapeValues box;
  box.anchor = {50, 60};
  box.width = 100;
  box.height = 40;
  box.strokeWidth = 4;
  // X takes outer corners, half the stroke beyond each edge: 50 - 2 = 48 and 60 - 2 = 58 to 150 +
  // 2 = 152 and 100 + 2 = 102.
  job.encoder->EncodeBoxValues(box);
  EXPECT_EQ(Body(job),
            "LO10,19,100,3\r\n"
            "LO98,10,4,190\r\n"
            "LS0,100,3,100,0\r\n"
            "X48,58,4,152,102\r\n");
}

TEST(PpleEncoder, VerticalLineOfAQuarterTurnedSheetIsAHorizontalBar) {
  Job<PPLEEncoder> job(800, 600, 90);
  // The line covers columns 99 to 101 and rows 10 to 199. On a sheet 600 high the turn maps its
  // far end to x = 600 - 200 = 400 and its left edge to y = 99, so length 190 becomes the width
  // and 3 the height.
  job.encoder->DrawLine(100, 10, 100, 200, 3, 0);
  const std::string out = job.Output();
  EXPECT_NE(out.find("\r\nLO400,99,190,3\r\n"), std::string::npos) << out;
}

TEST(PpleEncoder, DashedLinesAndUnplainBoxesAreGraphics) {
  Job<PPLEEncoder> job(800, 600);
  job.encoder->DrawLine(0, 100, 100, 0, 3, 2);
  job.encoder->DrawLine(10, 20, 110, 20, 3, 1);
  ShapeValues box;
  box.anchor = {50, 60};
  box.width = 100;
  box.height = 40;
  box.strokeWidth = 4;
  box.cornerRadius = 10;
  job.encoder->EncodeBoxValues(box);
  // Graphics are parsed instead of compared as bytes. The seven remaining lines are six of header
  // and one of trailer, so an extra native command would show up in the count.
  const encoders_test::ParsedCommands parsed = encoders_test::ParseCommands(job.Output(), GraphicCommand::kPpleGw);
  ASSERT_TRUE(parsed.ok);
  ASSERT_EQ(parsed.graphics.size(), 3u);
  EXPECT_EQ(parsed.lines.size(), 7u);  // header and trailer only
  // The rounded box's stroke is centred on its edges, as the native box's is.
  EXPECT_EQ(parsed.graphics[2].x, 48);
  EXPECT_EQ(parsed.graphics[2].y, 58);
}

// The sixth field is the wide bar. For Code 39 a ratio of 3 gives 2 x 3 = 6 and a ratio of 2 gives
// 4, while 3.5 falls back to 4. The other symbologies write the module width there, even though
// the set-up's ratio is 3. Text position 0 gives N and 2 gives B.
TEST(PpleEncoder, BarcodesOfTheTableAreNative) {
  struct Case {
    BarcodeSetup setup;
    const char* line;
  } cases[] = {
      {{}, "B20,30,0,1,2,2,80,B,\"12345\"\r\n"},
      {{.symbology = "Code 39", .ratio = 3.0f}, "B20,30,0,3,2,6,80,B,\"12345\"\r\n"},
      {{.symbology = "Code 39", .ratio = 2.0f}, "B20,30,0,3,2,4,80,B,\"12345\"\r\n"},
      {{.symbology = "Code 39", .ratio = 3.5f}, "B20,30,0,3,2,4,80,B,\"12345\"\r\n"},
      {{.symbology = "EAN 13", .text = u"690123456789", .textPosition = 0}, "B20,30,0,E30,2,2,80,N,\"690123456789\"\r\n"},
      {{.symbology = "Interleaved 2 of 5", .text = u"1234", .rotation = 90}, "B20,30,90,2,2,2,80,B,\"1234\"\r\n"},
      {{.symbology = "Code 128 C", .text = u"1234"}, "B20,30,0,1C,2,2,80,B,\"1234\"\r\n"},
  };
  for (const Case& c : cases) {
    // Each case needs its own job, because reading the output ends the label.
    Job<PPLEEncoder> job(800, 600);
    job.encoder->EncodeBarcode(*encoders_test::MakeBarcode(c.setup));
    EXPECT_EQ(Body(job), c.line) << c.setup.symbology;
  }
}

// Each case changes one thing from a set-up that prints natively: the text position, the
// symbology, the graphic-only flag or an angle that is not a quarter turn. The result must be
// exactly one graphic and no stray command line.
TEST(PpleEncoder, BarcodesTheCommandCannotExpressAreGraphics) {
  const BarcodeSetup cases[] = {
      {.textPosition = 1},
      {.symbology = "Code 11", .text = u"123"},
      {.graphicOnly = true},
      {.rotation = 45},
  };
  for (const BarcodeSetup& setup : cases) {
    Job<PPLEEncoder> job(800, 600);
    job.encoder->EncodeBarcode(*encoders_test::MakeBarcode(setup));
    const encoders_test::ParsedCommands parsed = encoders_test::ParseCommands(job.Output(), GraphicCommand::kPpleGw);
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.graphics.size(), 1u) << setup.symbology << " " << setup.textPosition;
    EXPECT_EQ(parsed.lines.size(), 7u);
  }
}

// PDF 417 writes module width and height separately as x and y. QR Code and Data Matrix write only
// the width, as m, so Data Matrix gives m3 although the set-up's height is still 4.
TEST(PpleEncoder, TwoDimensionalSymbolsAreNative) {
  struct Case {
    SymbolSetup setup;
    const char* line;
  } cases[] = {
      {{}, "b50,60,QR,0,0,o0,r4,m4,g0,s0,\"KEST-QR\"\r\n"},
      {{.kind = "PDF 417", .module = 2, .moduleHeight = 6}, "b50,60,P,00,00,s0,c0,x2,y6,r0,l0,t0,o0,\"KEST-QR\"\r\n"},
      {{.kind = "Data Matrix", .module = 3}, "b50,60,DX,0,0,o0,m3,\"KEST-QR\"\r\n"},
      {{.text = u"a\"b\\c"}, "b50,60,QR,0,0,o0,r4,m4,g0,s0,\"a\\\"b\\\\c\"\r\n"},
  };
  for (const Case& c : cases) {
    Job<PPLEEncoder> job(800, 600);
    job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol(c.setup));
    EXPECT_EQ(Body(job), c.line) << c.setup.kind;
  }
}

TEST(PpleEncoder, DataThatTriesToEndItsCommandStaysInsideItsField) {
  // Quotes and backslashes are escaped inside the field.
  const std::u16string quoted = u"1\"W99\\N\"";
  Job<PPLEEncoder> job(800, 600);
  // All four elements share one job, so the expected body also fixes their order.
  job.encoder->EncodeBarcode(*encoders_test::MakeBarcode({.text = quoted}));
  job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.text = quoted}));
  job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.kind = "PDF 417", .text = quoted}));
  job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.kind = "Data Matrix", .text = quoted}));
  const std::string escaped = "\"1\\\"W99\\\\N\\\"\"\r\n";
  EXPECT_EQ(Body(job), "B20,30,0,1,2,2,80,B," + escaped + "b50,60,QR,0,0,o0,r4,m4,g0,s0," + escaped +
                           "b50,60,P,00,00,s0,c0,x4,y4,r0,l0,t0,o0," + escaped + "b50,60,DX,0,0,o0,m4," + escaped);
  // Data with a line end or another control character never reach a command: they print as graphics.
  for (const std::u16string& data : {std::u16string(u"1\r\nW99\r\nN\r\n"), std::u16string(u"1\x1B!W")}) {
    // The first data string contains lines that look like commands. A count of seven lines shows
    // that none of them reached the output as text.
    Job<PPLEEncoder> controls(800, 600);
    controls.encoder->EncodeBarcode(*encoders_test::MakeBarcode({.text = data}));
    controls.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.text = data}));
    const encoders_test::ParsedCommands parsed =
        encoders_test::ParseCommands(controls.Output(), GraphicCommand::kPpleGw);
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.graphics.size(), 2u);
    EXPECT_EQ(parsed.lines.size(), 7u);  // the header and the trailer
  }
}

TEST(PpleEncoder, FieldTextIsInTheAnsiCodePage) {
  Job<PPLEEncoder> job(800, 600);
  job.encoder->EncodeBarcode2D(*encoders_test::MakeSymbol({.text = u"标签\u0E01A"}));
  EXPECT_EQ(Body(job), "b50,60,QR,0,0,o0,r4,m4,g0,s0,\"" + encoders_test::Gbk("标签\u0E01A") + "\"\r\n");
  // The expected bytes above come from Gbk itself, so this pins the helper: two bytes for each
  // Chinese character and '?' for the Thai one. It also fails if iconv has no GBK converter, when
  // Gbk returns nothing.
  EXPECT_EQ(encoders_test::Gbk("标签\u0E01A"), "\xB1\xEA\xC7\xA9?A");
}

TEST(PpleEncoder, TextIsAlwaysAGraphic) {
  Job<PPLEEncoder> job(800, 600);
  job.encoder->EncodeText(*encoders_test::MakeText({}));
  const encoders_test::ParsedCommands parsed = encoders_test::ParseCommands(job.Output(), GraphicCommand::kPpleGw);
  ASSERT_TRUE(parsed.ok);
  ASSERT_EQ(parsed.graphics.size(), 1u);
  // The graphic lands on the element's own position, so the dots survive the trip through the
  // template record.
  EXPECT_EQ(parsed.graphics[0].x, 10);
  EXPECT_EQ(parsed.graphics[0].y, 20);
}

// The magnifications fit the height divided by 24 and rounded to nearest: 35 gives 1 and 36 gives
// 2. The largest is 24, so a height of 1000 does not give 42.
TEST(PpleEncoder, NativeTextMagnifiesByTheFontHeight) {
  struct Case {
    int32_t height;
    int32_t rotation;
    const char* line;
  } cases[] = {
      {24, 0, "T10,20,0,6,1,1,N,\"Kest\"\r\n"},
      {36, 0, "T10,20,0,6,2,2,N,\"Kest\"\r\n"},
      {35, 90, "T10,20,90,6,1,1,N,\"Kest\"\r\n"},
      {1000, 0, "T10,20,0,6,24,24,N,\"Kest\"\r\n"},
  };
  for (const Case& c : cases) {
    Job<PPLEEncoder> job(800, 600);
    TextValues t;
    t.text = u"Kest";
    t.anchor = {10, 20};
    t.fontHeight = c.height;
    t.rotation = c.rotation;
    t.singleLine = t.autoSize = true;
    // WriteText is called directly because EncodeText sends this kind of text as a graphic.
    ASSERT_TRUE(job.encoder->WriteText(t));
    EXPECT_EQ(Body(job), c.line) << c.height;
  }
  Job<PPLEEncoder> job(800, 600);
  TextValues wrapped;
  wrapped.autoSize = true;
  // Without singleLine set, the native write is declined, and it must leave nothing behind in the
  // job.
  EXPECT_FALSE(job.encoder->WriteText(wrapped));
  EXPECT_EQ(Body(job), "");
}

// The access password is set through a free function and outlives any encoder, so the destructor
// sets it again after each test, keeping one test's password out of the next.
class PpleRfid : public testing::Test {
 protected:
  ~PpleRfid() override { SetTagAccessPassword(""); }

  // The tag commands, or "refused".
  std::string Tag(bool hex, int32_t area, bool readonly, const std::string& data) {
    Job<PPLEEncoder> job(800, 600);
    job.encoder->EncodeRfidValues(1, hex, area, readonly, data);
    // Refusal is checked before the output is read, so a refused job is never ended or compared.
    if (job.encoder->Refused()) return "refused";
    return Body(job);
  }
};

TEST_F(PpleRfid, TagWritesNameTheBankAndTheByteCount) {
  // The count is in bytes, so 24 hex digits give 12, while the text case counts its five
  // characters. Area 0 ends in bank 1 and area 1 in bank 3.
  EXPECT_EQ(Tag(true, 0, false, "300833B2DDD9014000000001"), "RF1,0,2,12,1,\"300833B2DDD9014000000001\"\r\n");
  EXPECT_EQ(Tag(false, 1, false, "ab12c"), "RF1,1,0,5,3,\"ab12c\"\r\n");
  Job<PPLEEncoder> none(800, 600);
  // A count of zero writes nothing, even with readonly set and no password configured.
  none.encoder->EncodeRfidValues(0, true, 0, true, "00");
  EXPECT_EQ(Body(none), "");
}

TEST_F(PpleRfid, TextDataCannotLeaveItsField) {
  // The count of 7 is taken before escaping. The line end is written as backslash sequences and
  // kept, unlike in a barcode, where it turns the element into a graphic.
  EXPECT_EQ(Tag(false, 0, false, "a\"b\\c\r\n"), "RF1,1,2,7,1,\"a\\\"b\\\\c\\r\\n\"\r\n");
}

TEST_F(PpleRfid, HexDataMustBeAnEvenCountOfDigits) {
  EXPECT_EQ(Tag(true, 0, false, "ABC"), "refused");
  EXPECT_EQ(Tag(true, 0, false, "AB\"\r\n"), "refused");
  // Lower-case digits are accepted and written as given; six digits make three bytes.
  EXPECT_EQ(Tag(true, 0, false, "abcdef"), "RF1,0,2,3,1,\"abcdef\"\r\n");
}

TEST_F(PpleRfid, LockUsesTheConfiguredPasswordAndNothingElse) {
  // This check relies on no password having been set yet, so it must stay ahead of the calls
  // below.
  EXPECT_EQ(Tag(true, 0, true, "ABCD"), "refused");
  // These are too short, too long, and of the right length but with a character that is not a hex
  // digit.
  for (const char* bad : {"1234567", "1F2E3D4C5", "1F2E3D4G", "1F2E3D\"C"}) {
    SetTagAccessPassword(bad);
    EXPECT_EQ(Tag(true, 0, true, "ABCD"), "refused") << bad;
  }
  SetTagAccessPassword("1f2e3d4c");
  // The lock command follows the write and carries the password in upper case. Its second field
  // depends on the area: 2 for area 0 and 4 for area 1.
  EXPECT_EQ(Tag(true, 0, true, "ABCD"), "RF1,0,2,2,1,\"ABCD\"\r\nRZ3,2,\"1F2E3D4C\"\r\n");
  EXPECT_EQ(Tag(false, 1, true, "ab"), "RF1,1,0,2,3,\"ab\"\r\nRZ3,4,\"1F2E3D4C\"\r\n");
}

}  // namespace
