// IPL and SBPL jobs: exact headers, native commands and trailers of the worked cases, and every graphic
// read back from the job by the test's own printers and compared with the element's rendering.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "label/encoders/ipl/ipl_encoder.h"
#include "label/encoders/render/shape_render.h"
#include "label/encoders/sbpl/sbpl_encoder.h"
#include "label/page/k_paper.h"
#include "tests/support/label_job_readers.h"

namespace {

using namespace orvane;
using kest::test::RasterPicture;

// Runs the same kinds of label through the IPL and SBPL encoders, with Paper and Job setting up
// and driving each one. Fixed parts of a job are compared with text built by the header and
// trailer helpers. For graphics, a reader turns the job back into a sheet of dots, Placed builds
// the expected sheet from the element's own rendering, and Differences compares the two under each
// quarter turn. Tag writes are checked for their exact command or for the reason of their refusal.
std::unique_ptr<KPaper> Paper(int32_t width, int32_t height, int32_t rotation = 0) {
  auto paper = std::make_unique<KPaper>();
  paper->cellWidthDots = width;
  paper->cellHeightDots = height;
  paper->rows = paper->columns = 1;
  paper->rotation = rotation;
  return paper;
}

template <typename Encoder>
std::string Job(const KPaper& paper, int32_t copies, int32_t printerSetup, void (*body)(Encoder&)) {
  // The encoder needs this order: the header comes from BeginLabel, the trailer from EndLabel, and
  // the text is taken last.
  Encoder e(paper, copies, printerSetup);
  e.BeginLabel();
  body(e);
  e.EndLabel();
  std::string out;
  e.TakeOutput(out);
  return out;
}

std::string Packet(const std::string& text) { return "\x02" + text + "\x03"; }
std::string Si(const std::string& text) { return Packet("\x0F" + text); }
std::string Esc(const std::string& text) { return Packet("\x1B" + text); }

// Without setup the printer settings are left out, so the offset and g passed in have no effect.
std::string IplHeader(int offset, const char* g, int width, int length, bool setup) {
  std::string s = Packet("R") + Esc("C");
  if (setup) s += Si("F" + std::to_string(offset)) + Si("S15") + Si("d10") + Si("T1") + Si("c0") + Si("t0") + Si(g);
  return s + Si("W" + std::to_string(width)) + Si("L" + std::to_string(length)) + Esc("P") + Packet("E1;F1") +
         Packet("D0") + Packet("R") + Esc("E1") + Packet("\x18") + Esc("g0");
}

TEST(IplEncoder, HeaderAndTrailer) {
  auto paper = Paper(400, 240);
  paper->offsetXDots = 8;
  paper->offsetYDots = 5;
  EXPECT_EQ(Job<IPLEncoder>(*paper, 1, 1, [](IPLEncoder&) {}),
            IplHeader(5, "g1,567", 400, 240, true) + Packet("(") + Packet("\0361\x17"));
  // With printer setup 0 the paper's offsets do not appear in the job, so the 0 and the empty
  // string here are placeholders.
  EXPECT_EQ(Job<IPLEncoder>(*paper, 12, 0, [](IPLEncoder&) {}),
            IplHeader(0, "", 400, 240, false) + Packet("(") + Packet("\03612\x17"));
  // From here on the same paper is turned: 400 x 240 becomes 240 x 400, and the offset written is
  // 8 instead of 5.
  paper->rotation = 90;
  EXPECT_EQ(Job<IPLEncoder>(*paper, 1, 1, [](IPLEncoder&) {}),
            IplHeader(8, "g0,420", 240, 400, true) + Packet("(") + Packet("\0361\x17"));
  const std::string job = Job<IPLEncoder>(*paper, 1, 1, [](IPLEncoder&) {});
  EXPECT_EQ(job.substr(0, 7), std::string("\x02R\x03\x02\033C\x03"));
}

// A w x h rendering placed with its corner at (x, y) on a blank sheet, then turned as the page.
RasterPicture Placed(const kest::gfx::Bitmap& rendering, int x, int y, int sheetWidth, int sheetHeight, int rotation) {
  RasterPicture sheet = kest::test::PictureOf(kest::gfx::Bitmap(sheetWidth, sheetHeight));
  const RasterPicture dots = kest::test::PictureOf(rendering);
  for (int r = 0; r < dots.height; ++r)
    for (int c = 0; c < dots.width; ++c)
      if (dots.At(c, r)) sheet.black[size_t(y + r) * sheetWidth + (x + c)] = 1;
  // The turn comes after placing, so the element's position turns together with its dots.
  return kest::test::Turned(sheet, rotation);
}

// Dots that differ; -1 for pictures of different sizes or an expected picture without black.
int Differences(const RasterPicture& a, const RasterPicture& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  // An expected sheet with fewer than 100 black dots counts as a failure, so two nearly blank
  // pictures cannot pass as equal. Callers compare with 0, which -1 never meets.
  if (std::count(b.black.begin(), b.black.end(), 1) < 100) return -1;
  int n = 0;
  for (size_t i = 0; i < a.black.size(); ++i) n += a.black[i] != b.black[i];
  return n;
}

// The stroke is centred on the outline, so its dots start half a stroke outside the anchor: with a
// stroke of 4, (60, 40) prints from (58, 38). The fill is left at its default.
ShapeValues RoundedBox() {
  ShapeValues box;
  box.anchor = {60, 40};
  box.width = 120;
  box.height = 70;
  box.strokeWidth = 4;
  box.cornerRadius = 12;
  return box;
}

ShapeValues Ellipse() {
  ShapeValues e;
  e.anchor = {200, 30};
  e.width = 90;
  e.height = 60;
  e.strokeWidth = 3;
  // The expected rendering passes the same 0 as its last argument, where the box, with no fill
  // set, passes -1.
  e.fill = 0;
  return e;
}

TEST(IplEncoder, GraphicsReadBackAsTheRenderingsUnderEveryPageRotation) {
  for (int32_t rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    auto paper = Paper(400, 240, rotation);
    const ShapeValues box = RoundedBox(), ellipse = Ellipse();
    IPLEncoder e(*paper, 1, 0);
    e.BeginLabel();
    e.EncodeBoxValues(box);
    e.EncodeEllipseValues(ellipse);
    e.EndLabel();
    std::string job;
    e.TakeOutput(job);
    const kest::test::IplJob printed = kest::test::ReadIplJob(job);
    ASSERT_TRUE(printed.label.ok) << printed.label.error;
    EXPECT_EQ(printed.graphics, 2);
    RasterPicture expected =
        Placed(RenderBoxBitmap(box.width, box.height, box.cornerRadius, 4.0f, 0, -1), 58, 38, 400, 240, rotation);
    // The corner is the anchor (200, 30) less half the stroke of 3, which lands on 199 and 29.
    const RasterPicture round =
        Placed(RenderEllipseBitmap(ellipse.width, ellipse.height, 3.0f, 0, 0), 199, 29, 400, 240, rotation);
    // Black from either shape stays black, so the merge is a plain OR of the two sheets.
    for (size_t i = 0; i < expected.black.size(); ++i) expected.black[i] |= round.black[i];
    EXPECT_EQ(Differences(printed.label, expected), 0);
  }
}

TEST(IplEncoder, RulesAndTableLinesPrintOnACanvasOfTheirLength) {
  auto paper = Paper(400, 240);
  const std::string job = Job<IPLEncoder>(*paper, 1, 0, [](IPLEncoder& e) {
    e.DrawLine(10, 20, 110, 20, 4, 0);   // horizontal
    e.DrawLine(50, 100, 50, 160, 2, 0);  // vertical
    e.DrawLine(200, 10, 260, 70, 2, 0);  // oblique
  });
  const kest::test::IplJob printed = kest::test::ReadIplJob(job);
  ASSERT_TRUE(printed.label.ok) << printed.label.error;
  EXPECT_EQ(printed.graphics, 3);
  // The rule spans the 100 columns from its start up to but not including its end, and its 4 rows
  // lie evenly about y = 20.
  for (int x = 10; x < 110; ++x)
    for (int y = 18; y < 22; ++y) EXPECT_TRUE(printed.label.At(x, y)) << x << "," << y;
  // The rows just above and below must stay white, which fixes the thickness at exactly 4 at this
  // column.
  EXPECT_FALSE(printed.label.At(10, 17));
  EXPECT_FALSE(printed.label.At(10, 22));
  for (int y = 100; y < 160; ++y) EXPECT_TRUE(printed.label.At(49, y) && printed.label.At(50, y)) << y;
  // An oblique line is sampled only at its midpoint, (230, 40).
  EXPECT_TRUE(printed.label.At(230, 40));
}

TEST(IplEncoder, ATagWriteIsRefusedAsUnsupported) {
  auto paper = Paper(400, 240);
  IPLEncoder e(*paper, 1, 0);
  e.BeginLabel();
  e.EncodeRfidValues(0);
  EXPECT_FALSE(e.Refused());
  // IPL refuses a tag write whatever its data, so the reason is kTagUnsupported and not a data
  // error.
  e.EncodeRfidValues(1);
  EXPECT_EQ(e.RefusalReason(), BaseEncoder::Refusal::kTagUnsupported);
}

// The escapes are octal because a hexadecimal one would read the A that follows as another digit.
const std::string kSbplStart = "\x02\033A\033A3V+00000H+0000";

std::string SbplHeader(int length, int width, bool setup) {
  std::string s = kSbplStart;
  if (setup) s += "\033CS3\033#F8\033PH0\033PM0\033IG1";
  char size[32];
  // The length comes first, as V with five digits, then the width as H with four; 320 by 480 gives
  // V00320H0480.
  std::snprintf(size, sizeof size, "\033A1V%05dH%04d", length, width);
  // The closing %0 is added as plain text, outside snprintf, where the percent sign would start a
  // conversion.
  return s + size + "\033PS\033WKKest Printing\033%0";
}

// The last byte closes the frame opened by the first byte of kSbplStart. The copy count is not
// padded.
std::string SbplTrailer(int copies) { return "\033Q" + std::to_string(copies) + "\033Z\x03"; }

TEST(SbplEncoder, HeaderTrailerAndNativeRules) {
  auto paper = Paper(480, 320);
  EXPECT_EQ(Job<SBPLEncoder>(*paper, 1, 1, [](SBPLEncoder&) {}), SbplHeader(320, 480, true) + SbplTrailer(1));
  EXPECT_EQ(Job<SBPLEncoder>(*paper, 25, 0, [](SBPLEncoder&) {}), SbplHeader(320, 480, false) + SbplTrailer(25));
  // Positions are written V before H and are the top left of the ink. The vertical rule of
  // thickness 2 at x = 100 starts at column 99 with length 50; the horizontal one of 3 at y = 200
  // starts at row 199 with length 280. The box with stroke 4 starts at (48, 38) and grows by the
  // stroke to 204 x 104.
  EXPECT_EQ(Job<SBPLEncoder>(*paper, 1, 0,
                             [](SBPLEncoder& e) {
                               e.DrawLine(100, 10, 100, 60, 2, 0);
                               e.DrawLine(20, 200, 300, 200, 3, 0);
                               ShapeValues box;
                               box.anchor = {50, 40};
                               box.width = 200;
                               box.height = 100;
                               box.strokeWidth = 4;
                               e.EncodeBoxValues(box);
                             }),
            SbplHeader(320, 480, false) + "\033V00010\033H0099\033FW02V00050" + "\033V00199\033H0020\033FW03H00280" +
                "\033V00038\033H0048\033FW0404V00104H00204" + SbplTrailer(1));
  // Turned by 90, the 480 x 320 page is 480 long and 320 wide.
  paper->rotation = 90;
  EXPECT_EQ(Job<SBPLEncoder>(*paper, 1, 0, [](SBPLEncoder&) {}), SbplHeader(480, 320, false) + SbplTrailer(1));
}

TEST(SbplEncoder, GraphicsAndRulesReadBackUnderEveryPageRotation) {
  for (int32_t rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    auto paper = Paper(400, 240, rotation);
    // The rounded corners matter: this box has to be a graphic, while the square box of the test
    // above was a native command.
    const ShapeValues box = RoundedBox(), ellipse = Ellipse();
    SBPLEncoder e(*paper, 1, 0);
    e.BeginLabel();
    e.EncodeBoxValues(box);
    e.EncodeEllipseValues(ellipse);
    e.DrawLine(20, 200, 120, 200, 4, 0);  // a native rule
    e.DrawLine(20, 220, 120, 220, 4, 2);  // a dashed rule: a graphic
    e.EndLabel();
    std::string job;
    e.TakeOutput(job);
    const kest::test::SbplJob printed = kest::test::ReadSbplJob(job);
    ASSERT_TRUE(printed.label.ok) << printed.label.error;
    // The three graphics are the box, the ellipse and the dashed rule; the solid line is the only
    // native rule.
    EXPECT_EQ(printed.graphics, 3);
    EXPECT_EQ(printed.rules, 1);
    RasterPicture expected =
        Placed(RenderBoxBitmap(box.width, box.height, box.cornerRadius, 4.0f, 0, -1), 58, 38, 400, 240, rotation);
    // The dashed rule is 100 long and 4 thick about y = 220, so its rendering is placed at row
    // 218.
    for (const RasterPicture& part :
         {Placed(RenderEllipseBitmap(ellipse.width, ellipse.height, 3.0f, 0, 0), 199, 29, 400, 240, rotation),
          Placed(RenderRuleBitmap(100, 4, 2, false), 20, 218, 400, 240, rotation)})
      for (size_t i = 0; i < expected.black.size(); ++i) expected.black[i] |= part.black[i];
    // The native rule: a black 100 x 4 bar.
    const RasterPicture bar = [&] {
      RasterPicture sheet = kest::test::PictureOf(kest::gfx::Bitmap(400, 240));
      for (int y = 198; y < 202; ++y)
        for (int x = 20; x < 120; ++x) sheet.black[size_t(y) * 400 + x] = 1;
      return kest::test::Turned(sheet, rotation);
    }();
    for (size_t i = 0; i < expected.black.size(); ++i) expected.black[i] |= bar.black[i];
    EXPECT_EQ(Differences(printed.label, expected), 0);
  }
}

TEST(SbplEncoder, TagWrites) {
  struct Case {
    const char* what;
    bool hex;
    int32_t area;
    const char* data;
    const char* expected;
  };
  // Text is written as the hexadecimal of its bytes, so AB becomes 4142 and the semicolon and
  // escape byte in the last row lose their meaning as commands. Data that is already hexadecimal
  // passes through with its letter case kept.
  const Case cases[] = {
      {"text to EPC", false, 0, "AB", "\033IP0e:h,epc:4142;"},
      {"hex to EPC", true, 0, "3000ABcd", "\033IP0e:h,epc:3000ABcd;"},
      {"text to user memory cannot end the command", false, 1, ";\033Z", "\033IP0e:h,usr:3B1B5A;"},
  };
  auto paper = Paper(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SBPLEncoder e(*paper, 1, 0);
    e.BeginLabel();
    e.EncodeRfidValues(1, c.hex, c.area, false, c.data);
    e.EndLabel();
    std::string out;
    e.TakeOutput(out);
    EXPECT_FALSE(e.Refused());
    EXPECT_EQ(out, SbplHeader(100, 100, false) + c.expected + SbplTrailer(1));
  }
}

TEST(SbplEncoder, TagWritesItCannotMakeAreRefused) {
  auto paper = Paper(100, 100);
  struct Case {
    bool hex;
    bool readonly;
    const char* data;
    BaseEncoder::Refusal reason;
  };
  // Three digits make no whole byte, and a semicolon is no hexadecimal digit, so both are data
  // errors. The last row has good data and is refused because it asks for a lock.
  for (const Case& c : {Case{true, false, "300", BaseEncoder::Refusal::kTagData},
                        Case{true, false, "30;Z", BaseEncoder::Refusal::kTagData},
                        Case{false, true, "AB", BaseEncoder::Refusal::kTagUnsupported}}) {
    SCOPED_TRACE(c.data);
    SBPLEncoder e(*paper, 1, 0);
    e.BeginLabel();
    e.EncodeRfidValues(1, c.hex, 0, c.readonly, c.data);
    EXPECT_EQ(e.RefusalReason(), c.reason);
    std::string out;
    e.TakeOutput(out);
    // EndLabel is not called, so the header alone shows that the refused write added nothing.
    EXPECT_EQ(out, SbplHeader(100, 100, false));
  }
}

}  // namespace
