// SBPL jobs: exact headers, native rules, trailers and tag writes of the worked cases, and every graphic
// read back from the job by the test's own printers and compared with the element's rendering.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "label/encoders/render/shape_render.h"
#include "label/encoders/sbpl/sbpl_encoder.h"
#include "label/page/k_paper.h"
#include "tests/encoders/packet_job_fixture.h"
#include "tests/support/label_job_readers.h"

namespace {

using namespace orvane;
using namespace encoders_test;
using kest::test::RasterPicture;

const std::string kSbplStart = "\x02\033A\033A3V+00000H+0000";

std::string SbplHeader(int length, int width, bool setup) {
  std::string s = kSbplStart;
  // The setup commands are expected when the job's third argument is 1; the size command after
  // them is sent either way.
  if (setup) s += "\033CS3\033#F8\033PH0\033PM0\033IG1";
  char size[32];
  // Length comes before width: 320 long and 480 wide gives V00320H0480.
  std::snprintf(size, sizeof size, "\033A1V%05dH%04d", length, width);
  // The closing %0 is added as plain text, not through snprintf, which would read it as the start
  // of a conversion.
  return s + size + "\033PS\033WKKest Printing\033%0";
}

std::string SbplTrailer(int copies) { return "\033Q" + std::to_string(copies) + "\033Z\x03"; }

TEST(SbplEncoder, HeaderTrailerAndNativeRules) {
  auto paper = Paper(480, 320);
  EXPECT_EQ(Job<SBPLEncoder>(*paper, 1, 1, [](SBPLEncoder&) {}), SbplHeader(320, 480, true) + SbplTrailer(1));
  EXPECT_EQ(Job<SBPLEncoder>(*paper, 25, 0, [](SBPLEncoder&) {}), SbplHeader(320, 480, false) + SbplTrailer(25));
  // A rule's start moves back by half its stroke, rounded down: 100 - 2/2 = 99 and 200 - 3/2 =
  // 199. The box corner moves from 50,40 to 48,38 and its sides grow by one stroke, 100 to 104 and
  // 200 to 204, because the stroke is centred on the edges.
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
  // A quarter turn swaps the two sizes in the header, so 480 is now the length.
  paper->rotation = 90;
  EXPECT_EQ(Job<SBPLEncoder>(*paper, 1, 0, [](SBPLEncoder&) {}), SbplHeader(480, 320, false) + SbplTrailer(1));
}

TEST(SbplEncoder, GraphicsAndRulesReadBackUnderEveryPageRotation) {
  for (int32_t rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    auto paper = Paper(400, 240, rotation);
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
    EXPECT_EQ(printed.graphics, 3);
    EXPECT_EQ(printed.rules, 1);
    // The parts are placed and turned one by one, then merged with OR so that a dot black in one
    // part stays black. They share the turned page's size, so one index serves them all.
    RasterPicture expected =
        Placed(RenderBoxBitmap(box.width, box.height, box.cornerRadius, 4.0f, 0, -1), 58, 38, 400, 240, rotation);
    for (const RasterPicture& part :
         {Placed(RenderEllipseBitmap(ellipse.width, ellipse.height, 3.0f, 0, 0), 199, 29, 400, 240, rotation),
          Placed(RenderRuleBitmap(100, 4, 2, false), 20, 218, 400, 240, rotation)})
      for (size_t i = 0; i < expected.black.size(); ++i) expected.black[i] |= part.black[i];
    // The native rule: a black 100 x 4 bar.
    const RasterPicture bar = [&] {
      // The bar is drawn on the upright 400-dot-wide sheet and turned afterwards, because the
      // index y * 400 + x holds only before the turn. A 4-dot stroke around y = 200 covers rows
      // 198-201.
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
  // Text is written as the hex digits of its bytes, AB as 4142, so a semicolon or escape in the
  // data can't act as one in the command. Hex data passes as given, case included. Area 0 is
  // written as epc and 1 as usr.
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
  // 300 has an odd number of digits, 30;Z has an even length but holds characters that aren't hex,
  // and the third case asks for a read-only tag.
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
    // EndLabel is not called, so a header with nothing behind it shows that the refused tag left
    // no partial command.
    EXPECT_EQ(out, SbplHeader(100, 100, false));
  }
}

}  // namespace
