// What a ZPL printer prints is what the label drawing shows: each shape, line and rotation, near and
// past the label's edges, on every page rotation; and no placement starts off the label.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "label/encoders/zpl/zpl_encoder.h"
#include "label/line/k_line.h"
#include "label/page/k_paper.h"
#include "label/shape/k_box.h"
#include "label/shape/k_diamond.h"
#include "label/shape/k_ellipse.h"
#include "label/shape/k_triangle.h"
#include "platform/gfx/graphics.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/zpl_label_print.h"

namespace {

using namespace orvane;
using kest::test::LfxRecord;
namespace code = kest::test::lfx_code;

// Record values here are tenths of a dot, so every length below is written in dots and multiplied
// by 10 as it goes into a record.
constexpr int32_t kDpi = 254;  // one dot is 0.1 mm: record values are ten times the dots
constexpr int kSheetWidth = 800, kSheetHeight = 600;

// One shape in whole dots, with its angle in degrees. ShapeBytes turns it into the record an
// element is built from, and special is written for rectangles and triangles alone.
struct Shape {
  int32_t code;
  int x, y, w, h;
  int rotation;
  int stroke;
  int fill = -1;
  int special = 0;  // box corner radius, triangle kind
};

// Builds the template record for one shape. The lengths are scaled to tenths of a dot, so a box
// 200 dots wide is stored as 2000, while the angle and the fill go in unscaled.
std::vector<uint8_t> ShapeBytes(const Shape& s) {
  LfxRecord r = LfxRecord::Make(s.code);
  r.Box(s.x * 10, s.y * 10, s.w * 10, s.h * 10).Rotation(s.rotation);
  // The layouts differ by kind: rectangles and triangles keep the stroke at offset 20 and the
  // special value at 24, the other kinds keep the stroke at 24. With the wrong choice the stroke
  // would land in another field.
  const bool strokeFirst = s.code == code::kRectangle || s.code == code::kTriangle;
  r.I32(strokeFirst ? 20 : 24, s.stroke * 10);
  if (strokeFirst) r.I32(24, s.special * 10);
  r.I32(32, s.fill).I32(36, 0);
  return r.Bytes();
}

// One row of the test table. The two functions hide the element's real type, so boxes, ellipses,
// triangles and lines fit in one list; encode must be given an element that came from the make of
// the same case.
struct Case {
  std::string name;
  std::function<std::unique_ptr<KElement>()> make;
  std::function<void(ZPLEncoder&, const KElement&)> encode;
};

// Pairs an element type with its encode operation. Encoder is deduced apart from ZPLEncoder
// because a member pointer takes the type of the class that declares it, which may be a base. The
// static_cast holds because make creates exactly this Element.
template <typename Element, typename Encoder>
Case ShapeCase(const std::string& name, const Shape& s, void (Encoder::*operation)(const Element&)) {
  return {name,
          [s] {
            // The record lives for this call and the element outlives it, so the element has to
            // take what it needs while it is being constructed.
            const std::vector<uint8_t> bytes = ShapeBytes(s);
            return std::unique_ptr<KElement>(new Element(kDpi, bytes.data(), bytes.size()));
          },
          [operation](ZPLEncoder& e, const KElement& element) {
            (e.*operation)(static_cast<const Element&>(element));
          }};
}

// The same for a line, whose record holds two end points at offsets 4 to 16 in place of a box; x2
// = 350 is stored as 3500.
Case LineCase(const std::string& name, int x1, int y1, int x2, int y2, int stroke) {
  return {name,
          [=] {
            const std::vector<uint8_t> bytes = LfxRecord::Make(code::kLine)
                                                   .I32(4, x1 * 10)
                                                   .I32(8, y1 * 10)
                                                   .I32(12, x2 * 10)
                                                   .I32(16, y2 * 10)
                                                   .I32(24, stroke * 10)
                                                   .Bytes();
            return std::unique_ptr<KElement>(new KLine(kDpi, bytes.data(), bytes.size()));
          },
          [](ZPLEncoder& e, const KElement& element) { e.EncodeLine(static_cast<const KLine&>(element)); }};
}

// The placements are chosen to strain the edges and the rounding. The filled box spans 600 + 400 =
// 1000 dots on an 800-dot sheet, the rounded box asks for a radius of 80 where half its height is
// 30, and the first line rises a single dot over 300.
std::vector<Case> Cases() {
  return {
      ShapeCase("box at the corner with its half stroke", {code::kRectangle, 0, 0, 200, 100, 0, 4},
                &ZPLEncoder::EncodeBox),
      ShapeCase("box turned 30 above the top", {code::kRectangle, 40, 20, 300, 100, 30, 3}, &ZPLEncoder::EncodeBox),
      ShapeCase("box turned 90 left of the edge", {code::kRectangle, 30, 50, 200, 80, 90, 2}, &ZPLEncoder::EncodeBox),
      ShapeCase("box turned -90", {code::kRectangle, 300, 400, 200, 80, -90, 2}, &ZPLEncoder::EncodeBox),
      ShapeCase("filled box turned 15 past the corner", {code::kRectangle, 600, 400, 400, 300, 15, 2, 0},
                &ZPLEncoder::EncodeBox),
      ShapeCase("rounded box with a radius past half a side", {code::kRectangle, 100, 100, 200, 60, 0, 2, -1, 80},
                &ZPLEncoder::EncodeBox),
      ShapeCase("ellipse turned 45 past the corner", {code::kEllipse, 700, 500, 200, 100, 45, 3},
                &ZPLEncoder::EncodeEllipse),
      ShapeCase("ellipse at the corner", {code::kEllipse, 0, 0, 120, 80, 0, 5}, &ZPLEncoder::EncodeEllipse),
      ShapeCase("diamond at the corner", {code::kDiamond, 0, 0, 100, 60, 0, 3}, &ZPLEncoder::EncodeDiamond),
      ShapeCase("thin triangle keeps its base", {code::kTriangle, 300, 200, 100, 60, 0, 1}, &ZPLEncoder::EncodeTriangle),
      ShapeCase("triangle turned 270 at the top", {code::kTriangle, 200, 10, 120, 60, 270, 3},
                &ZPLEncoder::EncodeTriangle),
      LineCase("line slightly off the axis", 50, 300, 350, 301, 5),
      LineCase("oblique line past the edge", 700, 10, 900, 200, 2),
      LineCase("odd-width bar", 100, 20, 500, 20, 3),
      LineCase("bar along the top edge", 100, 0, 500, 0, 5),
  };
}

// The parameter is the page rotation in degrees.
class ZplFidelity : public testing::TestWithParam<int> {};

// Makes each element once and takes it down two paths: drawn on a sheet that is then turned, and
// encoded for a paper with that rotation, then printed by PrintZpl. The two dot pictures must
// agree. A failed ASSERT ends the run for this page rotation, cases still to come included, while
// a failed EXPECT goes on.
TEST_P(ZplFidelity, PrintedLabelIsTheDrawing) {
  const int pageRotation = GetParam();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name + ", page " + std::to_string(pageRotation));
    std::unique_ptr<KElement> element = c.make();

    kest::gfx::Bitmap sheet(kSheetWidth, kSheetHeight);
    {
      // The inner block ends the Graphics before the bitmap is turned and read.
      kest::gfx::Graphics g(sheet);
      g.Clear(kest::gfx::kOpaqueWhite);
      element->Draw(false, g);  // in colour: fills print black
    }
    const encoders_test::Dots drawn = encoders_test::TurnedSheet(sheet, pageRotation);

    KPaper paper;
    // The cell keeps its unturned size for every rotation; the turn reaches the encoder through
    // paper.rotation alone.
    paper.cellWidthDots = kSheetWidth;
    paper.cellHeightDots = kSheetHeight;
    paper.rows = paper.columns = 1;
    paper.rotation = pageRotation;
    ZPLEncoder encoder(paper, 1, 0);
    encoder.BeginLabel();
    c.encode(encoder, *element);
    encoder.EndLabel();
    std::string zpl;
    encoder.TakeOutput(zpl);

    // The printed label takes its size from the turned drawing, so at 90 and 270 degrees the sides
    // are swapped along with the sheet.
    const encoders_test::PrintedLabel printed = encoders_test::PrintZpl(zpl, drawn.width, drawn.height);
    ASSERT_TRUE(printed.ok);
    ASSERT_FALSE(printed.placements.empty());
    for (const encoders_test::ZplPlacement& p : printed.placements) {
      EXPECT_GE(p.area.x, 0) << p.command;
      EXPECT_GE(p.area.y, 0) << p.command;
      // A graphic's rows are whole bytes of 32-bit words: only white padding may pass the edge.
      EXPECT_LE(p.area.Right(), drawn.width + (p.command == "XG" ? 31 : 0)) << p.command;
      EXPECT_LE(p.area.Bottom(), drawn.height) << p.command;
    }
    const kest::gfx::Rect want = encoders_test::DarkBounds(drawn);
    const kest::gfx::Rect got = encoders_test::DarkBounds(printed.dots);
    // Guards the comparison itself: a drawing with no ink would match an empty print.
    ASSERT_GT(want.width, 0);
    EXPECT_NEAR(got.x, want.x, 1);
    EXPECT_NEAR(got.y, want.y, 1);
    EXPECT_NEAR(got.Right(), want.Right(), 1);
    EXPECT_NEAR(got.Bottom(), want.Bottom(), 1);
    // Edges of turned fills and half-dot stroke centres may fall a dot apart; the shapes are the same.
    const int dark = encoders_test::DarkDots(drawn);
    // Unmatched dots are counted in both directions, so missing ink and extra ink both weigh. With
    // 1000 dark dots the limit is 2 + 20 = 22; below 50 dark dots it is 2.
    EXPECT_LE(encoders_test::UnmatchedDots(drawn, printed.dots, 1), 2 + dark / 50) << "of " << dark;
  }
}

INSTANTIATE_TEST_SUITE_P(PageRotations, ZplFidelity, testing::Values(0, 90, 180, 270));

}  // namespace
