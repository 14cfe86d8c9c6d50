// PPLA and PPLB jobs: exact set-up, native lines, boxes, QR commands and trailers of the worked cases,
// and the jobs printed back by the test's own readers (with an independent PCX decoder).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "label/encoders/ppl/ppla_encoder.h"
#include "label/encoders/ppl/pplb_encoder.h"
#include "label/encoders/render/shape_render.h"
#include "label/page/k_paper.h"
#include "tests/encoders/packet_job_fixture.h"
#include "tests/support/label_job_readers.h"

namespace {

using namespace orvane;
using kest::test::RasterPicture;
using encoders_test::Differences;
using encoders_test::Placed;
using encoders_test::RoundedBox;

std::unique_ptr<KPaper> Paper(int32_t width, int32_t height, int32_t rotation = 0, int32_t dpi = 254) {
  auto paper = std::make_unique<KPaper>();
  paper->cellWidthDots = width;
  paper->cellHeightDots = height;
  paper->rows = paper->columns = 1;
  paper->rotation = rotation;
  paper->dpi = dpi;
  return paper;
}

template <typename Encoder, typename Body>
std::string Job(const KPaper& paper, int32_t copies, Body body) {
  // Each call uses a fresh encoder, so no state carries over between the jobs a test compares.
  Encoder e(paper, copies, 1);
  e.BeginLabel();
  body(e);
  e.EndLabel();
  std::string out;
  e.TakeOutput(out);
  return out;
}

// The q800 and Q480 lines come from the sheet, so this prefix fits only an unturned 800 x 480
// page.
const std::string kPplbSetup =
    "I8,E\r\nZN\r\nq800\r\nO\r\nJF\r\n\033KIZZQ0\r\n\033KI9+0.0\r\nZT\r\nQ480,0\r\n"
    "\033Arg\x1B\033label 400 31\r\n\x1B\033exit\r\nN\r\nD8\r\nGK*\r\n";

TEST(PplbEncoder, SetupNativeCommandsAndTrailer) {
  auto paper = Paper(800, 480);
  // A copy count of 0 still prints one label.
  EXPECT_EQ(Job<PPLBEncoder>(*paper, 0, [](PPLBEncoder&) {}), kPplbSetup + "P1\r\n");
  EXPECT_EQ(Job<PPLBEncoder>(*paper, 3, [](PPLBEncoder&) {}), kPplbSetup + "P3\r\n");
  const std::string job = Job<PPLBEncoder>(*paper, 1, [](PPLBEncoder& e) {
    // A stroke is centred by moving it back half its width: the rule at y = 30, 2 thick, starts at
    // row 29, and the upright one at x = 20 starts at column 19.
    e.DrawLine(20, 30, 220, 30, 2, 0);
    e.DrawLine(20, 30, 20, 130, 2, 0);
    ShapeValues box;
    box.anchor = {10, 10};
    box.width = 100;
    box.height = 50;
    box.strokeWidth = 3;
    // The command holds outer corners. With a stroke of 3 the box starts at 10 - 1 = 9 and ends at
    // 9 + 100 + 3 = 112 across and 9 + 50 + 3 = 62 down.
    e.EncodeBoxValues(box);
    Barcode2DValues qr;
    qr.kind = u"QR Code";
    qr.text = u"A\"B\\C";
    qr.x = 40;
    qr.y = 50;
    qr.moduleWidth = 6;
    qr.level = 3;
    EXPECT_TRUE(e.WriteBarcode2D(qr));
    // Control characters make the native write return false. The exact comparison below also
    // proves that a refused write leaves no bytes in the job.
    for (const char16_t* data : {u"line\r\nbreak", u"group\x1Dseparator"}) {
      qr.text = data;
      EXPECT_FALSE(e.WriteBarcode2D(qr));  // goes as an image
    }
    qr.text = u"X";
    qr.kind = u"Data Matrix";
    EXPECT_FALSE(e.WriteBarcode2D(qr));
  });
  // Strokes centred on the lines and the box's edges, as in every language.
  EXPECT_EQ(job, kPplbSetup +
                     "LO20,29,200,2\r\nLO19,30,2,100\r\nX9,9,3,112,62\r\nb40,50,Q,m1,s6,eH,iA,\"A\\\"B\\\\C\"\r\n" +
                     "P1\r\n");
  // A quarter turn swaps the two sizes, so 800 x 480 is announced as 480 wide and 800 high. The
  // page is changed only now because the jobs above need it unturned.
  paper->rotation = 90;
  const std::string turned = Job<PPLBEncoder>(*paper, 1, [](PPLBEncoder&) {});
  EXPECT_NE(turned.find("\r\nq480\r\n"), std::string::npos);
  EXPECT_NE(turned.find("\r\nQ800,0\r\n"), std::string::npos);
}

TEST(PplaEncoder, SetupNativeCommandsAndTrailer) {
  auto paper = std::make_unique<KPaper>();
  paper->cellWidthDots = 400;
  paper->cellHeightDots = 600;
  paper->columns = 2;
  paper->rows = 1;
  paper->columnGapDots = 20;
  // The announced width covers the whole row: 10 + 400 + 20 + 400 + 10 = 840. At 254 dpi a dot is
  // a tenth of a millimetre, so it appears unchanged as KW0840.
  paper->leftMarginDots = paper->rightMarginDots = 10;
  paper->dpi = 254;
  const std::string head =
      "\x02m\r\n\x02KI70\r\n\x02V0\r\n\x02M0600\r\n\x02KW0840\r\n\x02xAG*"
      "\r\n\x02qB\r\n\001D\r\n\x02L\r\nH08\r\nD11\r\n";
  EXPECT_EQ(Job<PPLAEncoder>(*paper, 1, [](PPLAEncoder&) {}), head + "^01\r\nQ0001\r\nE\r\n");
  EXPECT_EQ(Job<PPLAEncoder>(*paper, 12, [](PPLAEncoder&) {}), head + "^01\r\nQ0012\r\nE\r\n");
  const std::string job = Job<PPLAEncoder>(*paper, 1, [](PPLAEncoder& e) {
    // Rows count up from the bottom edge. The rule covers rows 49 to 51 of 600, so its lower edge
    // is at 600 - 52 = 548, followed by column 100, length 200 and thickness 3.
    e.DrawLine(100, 50, 300, 50, 3, 0);
    ShapeValues box;
    box.anchor = {100, 200};
    box.width = 300;
    box.height = 100;
    box.strokeWidth = 4;
    // The outer box is 304 x 104 with its lower edge at 302, which gives row 600 - 302 = 298 and
    // column 98.
    e.EncodeBoxValues(box);
    Barcode2DValues qr;
    qr.kind = u"QR Code";
    qr.text = u"KEST";
    qr.x = 40;
    qr.y = 400;
    // The symbol is placed by its lower edge, so bottom has to be set: 600 - 500 gives row 0100,
    // and x gives column 0040.
    qr.bottom = 500;
    qr.moduleWidth = 12;
    EXPECT_TRUE(e.WriteBarcode2D(qr));
    for (const char16_t* data : {u"A\r\nE",
                                 u"\x02"
                                 u"L"}) {
      qr.text = data;
      EXPECT_FALSE(e.WriteBarcode2D(qr));  // goes as an image
    }
  });
  // Strokes centred on the line and the box's edges: the rule's rows 49-51, the box's outer edge 98-402
  // by 198-302.
  EXPECT_EQ(job, head + "A2\r\n1X1100005480100l02000003\r\nA1\r\n" + "1X1100002980098b0304010400040004\r\nA1\r\n" +
                     "1W1dCC01201000040KEST\r\n" + "^01\r\nQ0001\r\nE\r\n");
}

TEST(PplaEncoder, PositionsAreInTenthsOfAMillimetreAtAnyResolution) {
  // 203 dpi: 406 dots are 50.8 mm.
  auto paper = Paper(406, 203, 0, 203);
  // The rule's rows 99-100, 102 dots (12.8 mm) above the bottom edge.
  const std::string job = Job<PPLAEncoder>(*paper, 1, [](PPLAEncoder& e) { e.DrawLine(0, 100, 406, 100, 2, 0); });
  EXPECT_NE(job.find("\x02M0254\r\n\x02KW0508\r\n"), std::string::npos);
  EXPECT_NE(job.find("1X1100001280000l05080003\r\n"), std::string::npos) << job;
}

// The box rendering and a native bar (from (20, 200), 100 long, 4 wide, centred on its line: rows
// 198 to 201), turned as the page.
RasterPicture Expected(int rotation) {
  constexpr int barTop = 198;
  // The box is anchored at (60, 40) with a stroke of 4, so its rendering starts half a stroke
  // earlier, at (58, 38).
  RasterPicture expected = Placed(RenderBoxBitmap(120, 70, 12, 4.0f, 0, -1), 58, 38, 400, 240, rotation);
  RasterPicture bar = kest::test::PictureOf(kest::gfx::Bitmap(400, 240));
  for (int y = barTop; y < barTop + 4; ++y)
    for (int x = 20; x < 120; ++x) bar.black[size_t(y) * 400 + x] = 1;
  // Placed has already turned the box, so the bar needs the same turn on a sheet of the same size
  // before the two can be merged dot by dot.
  bar = kest::test::Turned(bar, rotation);
  for (size_t i = 0; i < expected.black.size(); ++i) expected.black[i] |= bar.black[i];
  return expected;
}

TEST(PplEncoders, ImagesAndRulesReadBackUnderEveryPageRotation) {
  for (int32_t rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    auto paper = Paper(400, 240, rotation);
    // One generic body drives both encoders, so a single expected picture serves both languages.
    // The rounded box must arrive as an image and the line as a native rule, which the counts
    // below check separately from the dots.
    const auto body = [](auto& e) {
      e.EncodeBoxValues(RoundedBox());
      e.DrawLine(20, 200, 120, 200, 4, 0);
    };
    const kest::test::PplbJob b = kest::test::ReadPplbJob(Job<PPLBEncoder>(*paper, 1, body));
    ASSERT_TRUE(b.label.ok) << b.label.error;
    EXPECT_EQ(b.images, 1);
    EXPECT_EQ(b.rules, 1);
    // Differences returns -1 when the sizes disagree or the expected picture is nearly blank, so
    // comparing with 0 catches those cases too.
    EXPECT_EQ(Differences(b.label, Expected(rotation)), 0);
    const kest::test::PplaJob a = kest::test::ReadPplaJob(Job<PPLAEncoder>(*paper, 1, body));
    ASSERT_TRUE(a.label.ok) << a.label.error;
    EXPECT_EQ(a.images, 1);
    EXPECT_EQ(a.rules, 1);
    EXPECT_EQ(Differences(a.label, Expected(rotation)), 0);
  }
}

TEST(PplEncoders, ATagWriteIsRefusedAsUnsupported) {
  auto paper = Paper(400, 240);
  PPLAEncoder a(*paper, 1, 0);
  PPLBEncoder b(*paper, 1, 0);
  // Zero asks for no tag write and must leave the job usable. The non-zero calls below are what
  // set the refusal.
  a.EncodeRfidValues(0);
  b.EncodeRfidValues(0);
  EXPECT_FALSE(a.Refused() || b.Refused());
  a.EncodeRfidValues(2);
  b.EncodeRfidValues(1);
  EXPECT_EQ(a.RefusalReason(), BaseEncoder::Refusal::kTagUnsupported);
  EXPECT_EQ(b.RefusalReason(), BaseEncoder::Refusal::kTagUnsupported);
}

}  // namespace
