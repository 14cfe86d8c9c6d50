// IPL jobs: exact headers, native commands and trailers of the worked cases, and every graphic read
// back from the job by the test's own printers and compared with the element's rendering.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "label/encoders/ipl/ipl_encoder.h"
#include "label/encoders/render/shape_render.h"
#include "label/page/k_paper.h"
#include "tests/encoders/packet_job_fixture.h"
#include "tests/support/label_job_readers.h"

namespace {

using namespace orvane;
using namespace encoders_test;
using kest::test::RasterPicture;

// Builds complete IPL jobs and checks them in two ways. Headers and trailers are compared byte for
// byte with text assembled from framed packets, whose start and end bytes are added here. Shapes
// and lines are read back from the job as a printed sheet and compared dot by dot, since their
// packed bytes would be hard to judge directly. The job helpers and sample shapes come from the
// shared packet fixture.
std::string Packet(const std::string& text) { return "\x02" + text + "\x03"; }
std::string Si(const std::string& text) { return Packet("\x0F" + text); }
std::string Esc(const std::string& text) { return Packet("\x1B" + text); }

// The offset and g are used only when setup is true; the sizes that follow are written either way.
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
  EXPECT_EQ(Job<IPLEncoder>(*paper, 12, 0, [](IPLEncoder&) {}),
            IplHeader(0, "", 400, 240, false) + Packet("(") + Packet("\03612\x17"));
  paper->rotation = 90;
  // The quarter turn exchanges width and length, and the F value comes from the horizontal offset,
  // 8, where the unturned page used the vertical one, 5.
  EXPECT_EQ(Job<IPLEncoder>(*paper, 1, 1, [](IPLEncoder&) {}),
            IplHeader(8, "g0,420", 240, 400, true) + Packet("(") + Packet("\0361\x17"));
  const std::string job = Job<IPLEncoder>(*paper, 1, 1, [](IPLEncoder&) {});
  // Pins the first two packets as literal bytes, without the helpers that built the other
  // expectations.
  EXPECT_EQ(job.substr(0, 7), std::string("\x02R\x03\x02\033C\x03"));
}

TEST(IplEncoder, GraphicsReadBackAsTheRenderingsUnderEveryPageRotation) {
  // One encoder writes both shapes, so each turn also checks that the second graphic does not
  // disturb the first.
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
    const RasterPicture round =
        Placed(RenderEllipseBitmap(ellipse.width, ellipse.height, 3.0f, 0, 0), 199, 29, 400, 240, rotation);
    // Both renderings are merged into one sheet, because the job prints them on one label.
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
  // A thickness of 4 is centred on y = 20 and fills rows 18 to 21; the end point x = 110 is not
  // printed.
  for (int x = 10; x < 110; ++x)
    for (int y = 18; y < 22; ++y) EXPECT_TRUE(printed.label.At(x, y)) << x << "," << y;
  EXPECT_FALSE(printed.label.At(10, 17));
  EXPECT_FALSE(printed.label.At(10, 22));
  // A thickness of 2 about x = 50 fills columns 49 and 50.
  for (int y = 100; y < 160; ++y) EXPECT_TRUE(printed.label.At(49, y) && printed.label.At(50, y)) << y;
  // The middle of the oblique line: (200 + 260) / 2 and (10 + 70) / 2.
  EXPECT_TRUE(printed.label.At(230, 40));
}

TEST(IplEncoder, ATagWriteIsRefusedAsUnsupported) {
  auto paper = Paper(400, 240);
  IPLEncoder e(*paper, 1, 0);
  e.BeginLabel();
  // The call with 0 comes first, so Refused() is read before a real write has been asked for.
  e.EncodeRfidValues(0);
  EXPECT_FALSE(e.Refused());
  e.EncodeRfidValues(1);
  EXPECT_EQ(e.RefusalReason(), BaseEncoder::Refusal::kTagUnsupported);
}

}  // namespace
