// Templates of shapes, lines, texts and symbols at random places, sizes and rotations, printed as ZPL
// on every page rotation: no placement starts left of or above the label, none reaches past it, and
// no graphic is larger than the label.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "engine/context/lfx_context.h"
#include "tests/engine/print_test_helpers.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
namespace code = kest::test::lfx_code;

// One dot is ten template units, hence the factor 10 wherever a size or position goes into a
// record.
constexpr int kCellWidth = 480, kCellHeight = 320;  // dots at 254 dpi

// Draws one element of a random kind. Each draw advances the shared generator, so adding, removing
// or reordering a pick changes all the elements that follow.
LfxRecord RandomElement(std::mt19937& random) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // Positions run from 200 dots before the label to 100 dots past its far edges, and sizes go up
  // to 700 x 500 dots, larger than the label itself.
  const int x = pick(-200, kCellWidth + 100) * 10, y = pick(-200, kCellHeight + 100) * 10;
  const int w = pick(1, 700) * 10, h = pick(1, 500) * 10;
  // About one element in four gets an arbitrary angle; the others turn by multiples of 90 degrees,
  // negative ones included.
  const int rotation = pick(0, 3) == 0 ? pick(-720, 720) : pick(-4, 4) * 90;
  switch (pick(0, 6)) {
    case 0:
    case 1: {
      const int shape = std::array{code::kRectangle, code::kEllipse, code::kDiamond, code::kTriangle}[pick(0, 3)];
      LfxRecord r = LfxRecord::Make(shape);
      r.Box(x, y, w, h).Rotation(rotation);
      // The offset of the stroke depends on the shape: 20 for rectangle and triangle, 24 for
      // ellipse and diamond. For the first two, offset 24 holds another size.
      const bool strokeFirst = shape == code::kRectangle || shape == code::kTriangle;
      r.I32(strokeFirst ? 20 : 24, pick(0, 12) * 10);
      if (strokeFirst) r.I32(24, pick(0, 60) * 10);
      return r.I32(32, pick(-1, 0)).I32(36, pick(0, 4));
    }
    case 2:
      // The end point lies left of, right of or level with the start, and at most 3 dots higher or
      // lower, so lines of no length occur too.
      return LfxRecord::Make(code::kLine)
          .I32(4, x)
          .I32(8, y)
          .I32(12, x + pick(-1, 1) * w)
          .I32(16, y + pick(-1, 1) * pick(0, 3) * 10)
          .I32(24, pick(1, 9) * 10)
          .I32(32, pick(0, 3));
    case 3: {
      kest::test::LfxFont font;
      font.height = pick(100, 900);
      return LfxRecord::Make(code::kText).Box(x, y, w, h).Rotation(rotation).Font(font).Tails({"Label text 123"});
    }
    case 4: {
      LfxRecord r = LfxRecord::Make(code::kBarcode);
      r.Box(x, y, w, h).Rotation(rotation).Symbology("Code 128").U8(7, pick(0, 1));
      // Up to 120 digits at up to 4 in the field at offset 28 ask for bars far wider than the
      // label.
      return r.I32(28, pick(1, 4)).I32(32, pick(10, 100) * 10).I32(56, -1).F32(64, 3.0f).Tails(
          {std::string(pick(1, 120), '5')});
    }
    default: {
      LfxRecord r = LfxRecord::Make(code::kBarcode2D);
      r.Box(x, y, w, h).Rotation(rotation).Symbology(pick(0, 1) ? "QR Code" : "PDF 417");
      return r.I32(32, pick(1, 12)).I32(36, pick(1, 12)).I32(52, -1).I32(68, -1).Tails({"fuzz 2D data"});
    }
  }
}

TEST(ZplPlacementFuzz, EveryPlacementLiesOnTheLabel) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(20261226);
  int placements = 0;
  for (int round = 0; round < 40; ++round) {
    const int pageRotation = std::array{0, 90, 180, 270}[round % 4];
    LfxTemplate t;
    t.Cell(kCellWidth * 10, kCellHeight * 10).Rotation(pageRotation);
    for (int i = 0; i < 8; ++i) t.Add(RandomElement(random));
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    std::string out;
    ASSERT_EQ(kest::test::Print(context, "{}", out), 0);
    // A quarter turn swaps the sides, so the printed label is 320 x 480 dots.
    const bool quarter = pageRotation == 90 || pageRotation == 270;
    const int width = quarter ? kCellHeight : kCellWidth, height = quarter ? kCellWidth : kCellHeight;
    SCOPED_TRACE(testing::Message() << "round " << round << " page " << pageRotation);
    int graphicWidth = 0, graphicHeight = 0;
    for (size_t at = out.find('^'); at != std::string::npos; at = out.find_first_of("^~", at + 1)) {
      int total = 0, stride = 0, x = 0, y = 0, w = 0, h = 0;
      // The size is kept until a later placement recalls the graphic. A total of 19200 bytes at a
      // stride of 60 is 480 dots by 320 rows.
      if (std::sscanf(out.c_str() + at, "~DGR:TEMP.GRF,%d,%d,", &total, &stride) == 2) {
        ASSERT_GT(stride, 0);
        graphicWidth = stride * 8;
        graphicHeight = total / stride;
        EXPECT_LE(graphicWidth, width + 31);  // rows are whole 32-bit words
        EXPECT_LE(graphicHeight, height);
      } else if (std::sscanf(out.c_str() + at, "^FO%d,%d", &x, &y) == 2) {
        ++placements;
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x, width);
        EXPECT_LE(y, height);
        // Skipping three characters passes the ^FO itself, so the next caret begins the command
        // drawn at this position.
        const char* command = std::strchr(out.c_str() + at + 3, '^');
        if (std::sscanf(command, "^GB%d,%d", &w, &h) == 2 || std::sscanf(command, "^GE%d,%d", &w, &h) == 2) {
          EXPECT_LE(x + w, width);
          EXPECT_LE(y + h, height);
        } else if (std::string_view(command).starts_with("^BY1,,10^XGR:")) {
          // The recalled graphic is the one downloaded last, and its width may include up to 31
          // dots of row padding.
          EXPECT_LE(x + graphicWidth, width + 31);
          EXPECT_LE(y + graphicHeight, height);
        }
      }
    }
  }
  // Without this count the test would also pass if nothing were printed.
  EXPECT_GT(placements, 100);  // most elements print something
}

}  // namespace
