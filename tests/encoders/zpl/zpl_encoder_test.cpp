// ZPL command bytes of the encoder's worked examples, graphic placement and escaped field data.

#include "label/encoders/zpl/zpl_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "label/page/k_paper.h"
#include "platform/gfx/image_codec.h"
#include "tests/support/graphic_decoders.h"

namespace {

using namespace orvane;
using kest::gfx::Bitmap;
using kest::gfx::Point;

// Drives ZPLEncoder directly with plain values and compares the exact bytes it writes. A test
// fills a KPaper, begins a label, encodes elements, ends the label and takes the output; Body()
// then strips the header and trailer so that only the element commands are compared. Native
// commands are matched as text, while graphics go through ReadPlaced, which decodes the downloaded
// bitmap and reads its ^FO position. The constants at the top depend on the sheet that Sheet()
// sets up, so the two have to change together.
const std::string kStart = "\xEF\xBB\xBF\x10";
const std::string kTrailer = "^PQ1,0,1,Y^XZ\r\n";
// Must stay below kStart, because strings at namespace scope are built in order of definition.
// Joining at run time also keeps the byte escape apart from the C that follows: inside one
// literal, C would be read as another hex digit.
const std::string kShortHeader =
    kStart + "CT~~CD,~CC^~CT~\r\n^XA^LH0,0^JUS^LRN^XZ\r\n^XA\r\n^MMT\r\n^PW800\r\n^LL0600\r\n";

// A quarter turn swaps the sides of the 800 x 600 sheet in ^PW and ^LL.
const std::string kTurnedShortHeader =
    kStart + "CT~~CD,~CC^~CT~\r\n^XA^LH0,0^JUS^LRN^XZ\r\n^XA\r\n^MMT\r\n^PW600\r\n^LL0800\r\n";

// The two offsets differ in size and sign, so a header that swaps them or loses a sign cannot
// match by chance.
void Sheet(KPaper& paper, int32_t rotation) {
  paper.cellWidthDots = 800;
  paper.cellHeightDots = 600;
  paper.rows = 1;
  paper.columns = 1;
  paper.rotation = rotation;
  paper.offsetXDots = 12;
  paper.offsetYDots = -5;
}

// The element commands of one label: the output between the header and the trailer.
std::string Body(ZPLEncoder& e, const std::string& header) {
  // The label has to be ended before the output is taken, since the trailer checked below comes
  // from EndLabel. That trailer holds a quantity of 1, so this helper suits encoders made for one
  // copy.
  e.EndLabel();
  std::string out;
  e.TakeOutput(out);
  EXPECT_EQ(out.substr(0, header.size()), header);
  EXPECT_EQ(out.substr(out.size() - kTrailer.size()), kTrailer);
  return out.substr(header.size(), out.size() - header.size() - kTrailer.size());
}

// Holds a sheet and an encoder with its label already begun, so a test can encode at once. The
// paper is filled before the encoder is built from it, and as the earlier member it is also
// destroyed after the encoder. Call Body() once, as the last step, because it ends the label.
struct Fixture {
  explicit Fixture(int32_t rotation = 0, int32_t printerSetup = 0, int32_t copies = 1) {
    Sheet(paper, rotation);
    encoder = std::make_unique<ZPLEncoder>(paper, copies, printerSetup);
    encoder->BeginLabel();
  }
  std::string Body() {
    const bool turned = paper.rotation == 90 || paper.rotation == 270;
    // The leading :: is needed: inside this member the bare name would find the member itself, not
    // the function above.
    return ::Body(*encoder, turned ? kTurnedShortHeader : kShortHeader);
  }
  KPaper paper;
  std::unique_ptr<ZPLEncoder> encoder;
};

TEST(ZplHeader, SetUpFormatByPageRotation) {
  const std::string common = "CT~~CD,~CC^~CT~\r\n^XA~TA000~JSN^LT";
  const std::string setup = "^MNW^MTT^PON^PMN^LH0,0^JMA^PR2,2~SD20^JUS^LRN^CI0^XZ\r\n^XA\r\n^MMT\r\n";
  // Upright, ^LT takes the y offset (-5) and ^LS the negated x offset (-12). Turned by a quarter,
  // ^LT takes the negated x offset (-12) and ^LS the y offset (-5). A half turn leaves the header
  // as it is at 0.
  const std::pair<int32_t, std::string> cases[] = {
      {0, kStart + common + "-5" + setup + "^PW800\r\n^LL0600\r\n^LS-12\r\n" + kTrailer},
      {180, kStart + common + "-5" + setup + "^PW800\r\n^LL0600\r\n^LS-12\r\n" + kTrailer},
      {90, kStart + common + "-12" + setup + "^PW600\r\n^LL0800\r\n^LS-5\r\n" + kTrailer},
      {270, kStart + common + "-12" + setup + "^PW600\r\n^LL0800\r\n^LS-5\r\n" + kTrailer},
  };
  for (const auto& [rotation, expected] : cases) {
    KPaper paper;
    Sheet(paper, rotation);
    ZPLEncoder e(paper, 1, 1);
    e.BeginLabel();
    e.EndLabel();
    // The old content must be gone afterwards: TakeOutput replaces the string and does not append
    // to it.
    std::string out = "old";
    e.TakeOutput(out);
    EXPECT_EQ(out, expected) << rotation;
  }
}

// Zero copies still print one label: the quantity in ^PQ never falls below 1 in these cases.
TEST(ZplHeader, ShortHeaderAndCopies) {
  for (const auto& [copies, trailer] :
       {std::pair{0, "^PQ1,0,1,Y^XZ\r\n"}, std::pair{1, "^PQ1,0,1,Y^XZ\r\n"}, std::pair{3, "^PQ3,0,1,Y^XZ\r\n"}}) {
    KPaper paper;
    Sheet(paper, 0);
    ZPLEncoder e(paper, copies, 0);
    e.BeginLabel();
    e.EndLabel();
    std::string out;
    e.TakeOutput(out);
    EXPECT_EQ(out, kShortHeader + trailer);
  }
}

TEST(ZplHeader, BeginLabelStartsAfresh) {
  Fixture f;
  f.encoder->DrawLine(0, 0, 10, 0, 1, 0);
  // The second begin discards the line drawn before it, along with the first header; otherwise
  // Body() would find both in front of the trailer.
  f.encoder->BeginLabel();
  EXPECT_EQ(f.Body(), "");
}

TEST(ZplLines, SolidAxisLinesAreBars) {
  Fixture f;
  f.encoder->DrawLine(10, 20, 110, 20, 3, 0);
  // Drawn from bottom to top, yet the bar starts at the smaller y, 10, and is 50 long. Its 4 dots
  // are centred on x = 50, so it begins at 50 - 2 = 48.
  f.encoder->DrawLine(50, 60, 50, 10, 4, 0);
  EXPECT_EQ(f.Body(), "^FO10,19^GB100,0,3^FS\r\n^FO48,10^GB0,50,4^FS\r\n");
}

// On this page a point (x, y) lands at (600 - y, x), so a row of dots y becomes column 599 - y:
// rows 19 to 21 fill columns 580 down to 578.
TEST(ZplLines, HorizontalLineOnATurnedPageIsAVerticalBar) {
  KPaper paper;
  Sheet(paper, 90);
  ZPLEncoder e(paper, 1, 0);
  e.BeginLabel();
  e.DrawLine(10, 20, 110, 20, 3, 0);
  std::string out;
  e.TakeOutput(out);
  // (10, 20) -> (580, 10), (110, 20) -> (580, 110).
  EXPECT_NE(out.find("^FO578,10^GB0,100,3^FS\r\n"), std::string::npos) << out;  // dot rows 19..21 turned
}

// The download of the body and the recall position after it.
struct Placed {
  encoders_test::Dots dots;
  Point at;
  std::string name;
};

// Reads the first download and the first ^FO, so a body with several graphics yields only its
// first. Without a ^FO the position keeps its default and the search for the recall fails the
// test.
Placed ReadPlaced(const std::string& body) {
  Placed p;
  p.dots = encoders_test::ReadZplDownload(body, &p.name);
  const size_t fo = body.find("^FO");
  if (fo != std::string::npos) std::sscanf(body.c_str() + fo, "^FO%d,%d", &p.at.x, &p.at.y);
  EXPECT_NE(body.find("^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n", fo), std::string::npos);
  return p;
}

TEST(ZplLines, DashedAndObliqueLinesAreGraphics) {
  Fixture f;
  f.encoder->DrawLine(10, 20, 110, 20, 3, 2);
  const Placed dashed = ReadPlaced(f.Body());
  ASSERT_TRUE(dashed.dots.ok);
  EXPECT_EQ(dashed.name, "TEMP.GRF");
  EXPECT_EQ(dashed.at, (Point{10, 19}));
  EXPECT_EQ(dashed.dots.height, 3);
  int black = 0;
  // Counts along the middle of the three rows and stops at 100 dots, the length of the line, so
  // that padding at the end of a row is not counted.
  for (int x = 0; x < 100; ++x) black += dashed.dots.dots[1][x];
  EXPECT_GT(black, 20);  // dashes print...
  EXPECT_LT(black, 80);  // ...with gaps between them

  Fixture g;
  g.encoder->DrawLine(10, 20, 60, 70, 1, 0);
  const Placed oblique = ReadPlaced(g.Body());
  ASSERT_TRUE(oblique.dots.ok);
  EXPECT_EQ(oblique.at, (Point{9, 19}));  // the canvas holds the whole stroke
  // With the canvas at (9, 19), this dot is (35, 45) on the label, the middle of the line. The
  // next one is (49, 24), far above the line, which passes x = 49 at y = 59.
  EXPECT_TRUE(oblique.dots.dots[26][26]);
  EXPECT_FALSE(oblique.dots.dots[5][40]);
}

// An outline that qualifies for a native command. The tests below change one or more fields of a
// copy to force a graphic.
ShapeValues Shape() {
  ShapeValues s;
  s.anchor = {100, 50};
  s.width = 200;
  s.height = 100;
  s.strokeWidth = 4;
  return s;
}

TEST(ZplShapes, PlainBoxAndEllipseAreNative) {
  Fixture f;
  f.encoder->EncodeBoxValues(Shape());
  f.encoder->EncodeEllipseValues(Shape());
  EXPECT_EQ(f.Body(), "^FO98,48^GB204,104,4,,0^FS\r\n^FO98,48^GE204,104,4,B^FS\r\n");
}

TEST(ZplShapes, RoundedFilledDashedOrTurnedBoxesAreGraphics) {
  ShapeValues rounded = Shape();
  rounded.cornerRadius = 10;
  ShapeValues filled = Shape();
  filled.fill = 0;
  ShapeValues dashed = Shape();
  dashed.dashStyle = 1;
  ShapeValues turned = Shape();
  turned.rotation = 90;
  for (const ShapeValues& s : {rounded, filled, dashed}) {
    // A new encoder for each shape, because ReadPlaced looks only at the first graphic in a body.
    Fixture f;
    f.encoder->EncodeBoxValues(s);
    const Placed p = ReadPlaced(f.Body());
    ASSERT_TRUE(p.dots.ok);
    EXPECT_EQ(p.at, (Point{98, 48}));  // half a stroke above and left of the box
    EXPECT_EQ(p.dots.height, 104);
  }
  Fixture f;
  f.encoder->EncodeEllipseValues(turned);
  const Placed p = ReadPlaced(f.Body());
  ASSERT_TRUE(p.dots.ok);
  // The turn swaps the sides, so the canvas height now comes from the width: 200 + 4 = 204.
  EXPECT_EQ(p.dots.height, 204);
}

TEST(ZplShapes, OutsideTheCommandRangesOrTheLabelAGraphicIsSent) {
  struct Case {
    const char* what;
    bool ellipse;
    Point anchor;
    int32_t width, height, stroke;
  };
  // The reach of a shape includes half its stroke. At anchor 0 it starts at -2; 700 + 200 passes
  // the 800-dot width, and 550 + 100 the 600-dot height; the tiny ellipse comes to 1 + 1 = 2 dots
  // a side. A stroke of 0 must still give a decodable download.
  const Case cases[] = {
      {"box at the corner: its half stroke is off the label", false, {0, 0}, 200, 100, 4},
      {"box without a stroke", false, {100, 50}, 200, 100, 0},
      {"box past the right edge", false, {700, 50}, 200, 100, 4},
      {"ellipse below ^GE's smallest size", true, {100, 50}, 1, 1, 1},
      {"ellipse without a stroke", true, {100, 50}, 200, 100, 0},
      {"ellipse past the bottom edge", true, {100, 550}, 200, 100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    ShapeValues s = Shape();
    s.anchor = c.anchor;
    s.width = c.width;
    s.height = c.height;
    s.strokeWidth = c.stroke;
    if (c.ellipse)
      f.encoder->EncodeEllipseValues(s);
    else
      f.encoder->EncodeBoxValues(s);
    const std::string body = f.Body();
    EXPECT_EQ(body.find("^GB"), std::string::npos) << body;
    EXPECT_EQ(body.find("^GE"), std::string::npos) << body;
    const Placed p = ReadPlaced(body);
    ASSERT_TRUE(p.dots.ok) << body;
    // What sticks out to the left or above is cut off, so the recall position does not go
    // negative.
    EXPECT_GE(p.at.x, 0);
    EXPECT_GE(p.at.y, 0);
  }
}

TEST(ZplShapes, DiamondAndTriangleAreGraphics) {
  Fixture f;
  ShapeValues d = Shape();
  f.encoder->EncodeDiamondValues(d);
  const Placed diamond = ReadPlaced(f.Body());
  ASSERT_TRUE(diamond.dots.ok);
  EXPECT_EQ(diamond.at, (Point{95, 45}));  // the stroke margin above and left: miters included
  // The canvas starts 5 dots before the anchor, so row 5 is y = 50, the top of the shape, and
  // column 105 is x = 200, its middle.
  EXPECT_TRUE(diamond.dots.dots[5][105]);  // top point
  EXPECT_FALSE(diamond.dots.dots[2][2]);   // outside the corner
  Fixture g;
  d.triangleKind = 2;
  d.fill = 0;
  g.encoder->EncodeTriangleValues(d);
  const Placed triangle = ReadPlaced(g.Body());
  ASSERT_TRUE(triangle.dots.ok);
  EXPECT_TRUE(triangle.dots.dots[90][10]);  // filled, apex over the left edge
  EXPECT_FALSE(triangle.dots.dots[10][190]);
}

// The module height differs from the width, which shows where it is used: the QR and Data Matrix
// commands carry only the 4, while the PDF 417 command carries the 6 as well. Level 1 appears as
// M.
Barcode2DValues Qr(const std::u16string& text) {
  Barcode2DValues q;
  q.kind = u"QR Code";
  q.text = text;
  q.x = 50;
  q.y = 60;
  q.moduleWidth = 4;
  q.moduleHeight = 6;
  q.level = 1;
  return q;
}

TEST(Zpl2D, NativeSymbols) {
  Fixture f;
  f.encoder->EncodeNativeBarcode2D(Qr(u"12345"));
  Barcode2DValues dm = Qr(u"abc");
  dm.kind = u"Data Matrix";
  f.encoder->EncodeNativeBarcode2D(dm);
  // Two characters outside ASCII, expected as six bytes of UTF-8 in the field data.
  Barcode2DValues pdf = Qr(u"标签");
  pdf.kind = u"PDF 417";
  pdf.moduleWidth = 2;
  f.encoder->EncodeNativeBarcode2D(pdf);
  Barcode2DValues lower = Qr(u"abc");
  // Kinds are matched with their exact case, so this call adds nothing to the body.
  lower.kind = u"qr code";
  f.encoder->EncodeNativeBarcode2D(lower);
  EXPECT_EQ(f.Body(),
            "^FO50,60^BQN,2,4,M^FDMA,12345^FS\r\n"
            "^FO50,60^BXN,4,200^FDabc^FS\r\n"
            "^FO50,60^BY2^B7N,6^FD\xE6\xA0\x87\xE7\xAD\xBE^FS\r\n");
}

TEST(Zpl2D, NativeOnlyWhenNothingAsksForAGraphic) {
  Fixture f;
  EXPECT_TRUE(f.encoder->UsesNativeBarcode2D(Qr(u"x")));
  // The value is made anew before each check, so that one field at a time is the reason for the
  // refusal.
  Barcode2DValues q = Qr(u"x");
  q.rotation = 90;
  EXPECT_FALSE(f.encoder->UsesNativeBarcode2D(q));
  q = Qr(u"x");
  q.hasCentreImage = true;
  EXPECT_FALSE(f.encoder->UsesNativeBarcode2D(q));
  q = Qr(u"x");
  q.asGraphic = true;
  EXPECT_FALSE(f.encoder->UsesNativeBarcode2D(q));
  q = Qr(u"x");
  q.fitToBox = true;
  EXPECT_FALSE(f.encoder->UsesNativeBarcode2D(q));
  Fixture turned(90);
  EXPECT_FALSE(turned.encoder->UsesNativeBarcode2D(Qr(u"x")));
}

// A raw caret or tilde would start a command in the middle of the data. The underscore marks a hex
// pair after ^FH_, so it has to be escaped itself: it becomes _5F.
TEST(ZplEscape, CaretTildeAndUnderscoreInDataAreFieldHex) {
  Fixture f;
  f.encoder->EncodeNativeBarcode2D(Qr(u"a^XZ~JR_b"));
  EXPECT_EQ(f.Body(), "^FO50,60^BQN,2,4,M^FH_^FDMA,a_5EXZ_7EJR_5Fb^FS\r\n");
  Fixture g;
  g.encoder->EncodeRfidValues(1, false, 1, false, "^XA~JR");
  // The byte count in ^RFW is that of the data before escaping: 6, although the field is longer.
  EXPECT_EQ(g.Body(), "^RFW,A,0,6,3^FH_^FD_5EXA_7EJR^FS\r\n");
}

TEST(ZplRfid, EpcHexWithProtocolControlWord) {
  Fixture f;
  f.encoder->EncodeRfidValues(1, true, 0, false, "0123456789ABCDEF01234567");
  // The first word written holds the EPC length in 16-bit words in its top five bits: 24 hex
  // digits are 12 bytes or 6 words, and 6 shifted left by 11 is 3000 in hex. The EPC itself
  // follows from word 2.
  EXPECT_EQ(f.Body(), "^RFW,H,1,2,1^FD3000^FS\r\n^RFW,H,2,12,1^FD0123456789ABCDEF01234567^FS\r\n");
  EXPECT_FALSE(f.encoder->Refused());
}

TEST(ZplRfid, UserMemoryTextLocked) {
  Fixture f;
  f.encoder->EncodeRfidValues(1, false, 3, true, "hello");
  EXPECT_EQ(f.Body(), "^RFW,A,0,5,3^FDhello^FS\r\n^RLM,,,,P^FS\r\n");
  Fixture g;
  g.encoder->EncodeRfidValues(1, true, 0, true, "ABCD");
  // Four hex digits are one word, and 1 shifted left by 11 gives 0800. The lock P stands one place
  // earlier than for user memory.
  EXPECT_EQ(g.Body(), "^RFW,H,1,2,1^FD0800^FS\r\n^RFW,H,2,2,1^FDABCD^FS\r\n^RLM,,,P^FS\r\n");
}

TEST(ZplRfid, ControlBytesInTextAreFieldHexAndCounted) {
  Fixture f;
  f.encoder->EncodeRfidValues(1, false, 3, false, "A\r\nB");
  EXPECT_EQ(f.Body(), "^RFW,A,0,4,3^FH_^FDA_0D_0AB^FS\r\n");  // four bytes on the tag
}

TEST(ZplRfid, NoTagOrNonHexDataWritesNothing) {
  Fixture f;
  f.encoder->EncodeRfidValues(0, true, 0, true, "ABCD");
  // Asking for no tag is not an error, so the encoder does not count as refused. Data with a
  // non-hex character or an odd number of digits does set that state, and no part of it is
  // written.
  EXPECT_FALSE(f.encoder->Refused());
  for (const char* data : {"ABCG", "ABC", "AB^FS"}) {
    Fixture g;
    g.encoder->EncodeRfidValues(1, true, 0, false, data);
    EXPECT_TRUE(g.encoder->Refused()) << data;
    EXPECT_EQ(g.Body(), "") << data;
  }
  EXPECT_EQ(f.Body(), "");
}

// The white row makes the block lopsided, so a test can tell which way a graphic was turned.
ElementBitmap Block(int w, int h, Point anchor) {
  ElementBitmap e;
  e.bitmap = Bitmap(w, h);
  e.bitmap.Fill(kest::gfx::kOpaqueBlack);
  for (int x = 0; x < w; ++x) e.bitmap.SetPixel(x, 0, kest::gfx::kOpaqueWhite);  // a white top row
  e.anchor = anchor;
  return e;
}

// Both graphics use the same name on the printer, so the second download replaces the first. Each
// recall must therefore come before the next download, or the first place would print the second
// picture.
TEST(ZplGraphics, EachRecallFollowsItsOwnDownload) {
  Fixture f;
  f.encoder->EncodeElementBitmap(Block(30, 10, {10, 20}));
  f.encoder->EncodeElementBitmap(Block(8, 8, {40, 50}));
  f.encoder->EncodeElementBitmap(ElementBitmap{});  // nothing to draw: left out
  const std::string body = f.Body();
  const size_t first = body.find("~DGR:TEMP.GRF,");
  const size_t firstRecall = body.find("^FO10,20^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
  const size_t second = body.find("~DGR:TEMP.GRF,", first + 1);
  const size_t secondRecall = body.find("^FO40,50^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n");
  ASSERT_EQ(first, 0u);
  EXPECT_LT(first, firstRecall);
  EXPECT_LT(firstRecall, second);
  EXPECT_LT(second, secondRecall);
  EXPECT_EQ(body.find("~DGR", second + 1), std::string::npos);
}

TEST(ZplGraphics, TurnedPageTurnsAndPlacesTheGraphic) {
  Fixture f(90);
  f.encoder->EncodeElementBitmap(Block(30, 10, {10, 20}));
  const Placed p = ReadPlaced(f.Body());
  ASSERT_TRUE(p.dots.ok);
  // (10, 20) maps to (580, 10); the quarter turn puts the 10-dot high picture 10 dots to its left.
  EXPECT_EQ(p.at, (Point{570, 10}));
  EXPECT_EQ(p.dots.height, 30);
  // Column 9 of the canvas at x = 570 is label column 579, which is 599 - 20, the place of the
  // block's first row.
  EXPECT_FALSE(p.dots.dots[5][9]);  // the white top row is now the right column
  EXPECT_TRUE(p.dots.dots[5][8]);
}

}  // namespace

namespace {

TEST(ZplGraphics, PictureIsAGraphicAtItsAnchor) {
  kest::gfx::Bitmap picture(4, 4);
  picture.Fill(kest::gfx::kOpaqueBlack);
  std::string png;
  ASSERT_TRUE(kest::gfx::EncodeImage(picture, "image/png", png));
  orvane::ImageValues image;
  image.anchor = {7, 9};
  image.width = 16;
  image.height = 8;
  // Points into png, which has to stay alive and unchanged until the image has been encoded.
  image.bytes = reinterpret_cast<const uint8_t*>(png.data());
  image.length = png.size();

  Fixture f;
  f.encoder->EncodeImageValues(image);
  const Placed img = ReadPlaced(f.Body());
  ASSERT_TRUE(img.dots.ok);
  EXPECT_EQ(img.at, (Point{7, 9}));
  // The 4 x 4 picture is stretched to 16 x 8 dots, so this dot lies outside the source size and is
  // black only if scaling took place.
  EXPECT_TRUE(img.dots.dots[4][8]);

  Fixture empty;
  // The pointer is still set; a length of zero alone is enough to leave the picture out.
  image.length = 0;
  empty.encoder->EncodeImageValues(image);
  EXPECT_EQ(empty.Body(), "");
}

}  // namespace

namespace {

TEST(ZplLines, DashedTableRulesPrint) {
  Fixture f;
  orvane::TableValues table;
  table.x = 10;
  table.y = 10;
  table.strokeWidth = 2;
  table.dashStyle = 2;
  table.columnWidths = {40, 40};
  table.rowHeights = {20};
  // One entry of borders for each cell: one row of two columns.
  table.cells.assign(2, orvane::TableCellBorders{});
  f.encoder->EncodeTableValues(table);
  const std::string body = f.Body();
  size_t downloads = 0;
  for (size_t at = body.find("~DGR:"); at != std::string::npos; at = body.find("~DGR:", at + 1)) ++downloads;
  EXPECT_EQ(downloads, 5u);                                                            // four edges and the inner rule
  EXPECT_NE(body.find("^FO9,10^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n"), std::string::npos);  // the left edge
}

}  // namespace

namespace {

// The turn must not be worked out in plain 32-bit arithmetic: 600 minus the smallest int32 is past
// the largest. The first line covers rows -1 to 1, which turn into columns 600 down to 598; the
// label ends at column 599, so 2 of the 3 dots remain, cut to its 800-dot length.
TEST(ZplLines, ExtremeCoordinatesStayWithinRange) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  Fixture f(90);
  f.encoder->DrawLine(kMin, 0, kMax, 0, 3, 0);
  f.encoder->DrawLine(kMax, kMin, kMax, kMax, kMax, 0);
  orvane::ShapeValues box;
  box.anchor = {kMax, kMin};
  box.width = kMax;
  box.height = kMax;
  box.strokeWidth = kMax;
  f.encoder->EncodeBoxValues(box);
  f.encoder->EncodeEllipseValues(box);
  // Only the part of the first line on the label prints: a bar along its right edge (the label is
  // 600 x 800 turned); the others lie off the label or are wider than ZPL allows.
  EXPECT_EQ(f.Body(), "^FO598,0^GB0,800,2^FS\r\n");
}

}  // namespace
