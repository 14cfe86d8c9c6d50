// Tables, paths and word art built from template records through the ZPL element operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "label/encoders/zpl/zpl_encoder.h"
#include "label/page/k_paper.h"
#include "label/path/k_path.h"
#include "label/table/k_table.h"
#include "label/word_art/k_word_art.h"
#include "tests/encoders/zpl/zpl_job_fixture.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/zpl_label_print.h"

namespace {

using namespace orvane;
using kest::test::LfxRecord;
namespace code = kest::test::lfx_code;

constexpr int32_t kDpi = 254;

class ZplTablePathWordArt : public encoders_test::ZplJob {
};

using encoders_test::BlackDots;

TEST_F(ZplTablePathWordArt, TableFrameAndInnerRulingsAreNativeLines) {
  // 2 x 2 cells of 50 x 20 dots at (10, 20); the right border of the top-left cell is off.
  std::vector<kest::test::LfxTableCell> cells(4);
  cells[0].rightBorder = 0;
  const std::vector<uint8_t> bytes =
      LfxRecord::Make(code::kTable).Box(100, 200, 0, 0).I32(24, 30).Table({200, 200}, {500, 500}, cells).Bytes();
  KTable table(kDpi, bytes.data(), KTable::kHeadSize);
  ASSERT_TRUE(table.LoadArrays(bytes.data() + KTable::kHeadSize, bytes.size() - KTable::kHeadSize));
  encoder->EncodeTable(table);
  // Four frame sides, the middle horizontal under both cells of row 0, and the vertical of row 1 only;
  // each line is centred on its ruling.
  EXPECT_EQ(Body(),
            "^FO10,19^GB100,0,3^FS\r\n"
            "^FO10,59^GB100,0,3^FS\r\n"
            "^FO9,20^GB0,40,3^FS\r\n"
            "^FO109,20^GB0,40,3^FS\r\n"
            "^FO10,39^GB50,0,3^FS\r\n"
            "^FO60,39^GB50,0,3^FS\r\n"
            "^FO59,40^GB0,20,3^FS\r\n");
}

TEST_F(ZplTablePathWordArt, EmptyTableWritesNothing) {
  const std::vector<uint8_t> bytes = LfxRecord::Make(code::kTable).Box(100, 200, 0, 0).Table({}, {500}, {}).Bytes();
  KTable table(kDpi, bytes.data(), KTable::kHeadSize);
  ASSERT_TRUE(table.LoadArrays(bytes.data() + KTable::kHeadSize, bytes.size() - KTable::kHeadSize));
  encoder->EncodeTable(table);
  EXPECT_EQ(Body(), "");
}

TEST_F(ZplTablePathWordArt, PathIsAFilledGraphicAtItsBox) {
  const std::vector<kest::test::LfxPathPoint> square = {{0, 0, 0}, {1, 10, 0}, {1, 10, 10}, {0x81, 0, 10}};
  const std::vector<uint8_t> bytes =
      LfxRecord::Make(code::kPath).Box(300, 400, 1200, 600).I32(24, 0).Points(square).Bytes();
  KPath path(kDpi, bytes.data(), KPath::kHeadSize, bytes.data() + KPath::kHeadSize, square.size());
  encoder->EncodePath(path);
  const std::string body = Body();
  // The figure's 120 x 60 dots and a dot of room for the smoothed edges.
  EXPECT_NE(body.find("^FO29,39^"), std::string::npos) << body;
  const encoders_test::Dots dots = encoders_test::ReadZplDownload(body);
  ASSERT_TRUE(dots.ok);
  EXPECT_EQ(dots.height, 62);
  EXPECT_GT(BlackDots(dots), 120 * 60 * 9 / 10);
}

TEST_F(ZplTablePathWordArt, WordArtIsAGraphicWithInkInItsBoxAndEmptyTextIsLeftOut) {
  kest::test::LfxFont font;
  font.height = 300;
  for (int32_t layout : {0, 1, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE(layout);
    encoder->BeginLabel();
    const std::vector<uint8_t> bytes =
        LfxRecord::Make(code::kWordArt).I32(4, layout).Box(200, 300, 3000, 1200).I32(32, 20).Font(font).Bytes();
    KWordArt art(kDpi, bytes.data(), bytes.size());
    encoder->EncodeWordArt(art);
    art.text = u"WORD";
    encoder->EncodeWordArt(art);
    const std::string body = Body();
    EXPECT_EQ(body.find("~DGR:TEMP.GRF,"), 0u);
    EXPECT_EQ(body.find("~DGR", 1), std::string::npos);
    // The ink lies in the box (20, 30)-(320, 150).
    const encoders_test::PrintedLabel printed = encoders_test::PrintZpl(body, 800, 600);
    ASSERT_TRUE(printed.ok);
    EXPECT_GT(encoders_test::DarkDots(printed.dots), 100);
    const kest::gfx::Rect ink = encoders_test::DarkBounds(printed.dots);
    EXPECT_GE(ink.x, 19);
    EXPECT_GE(ink.y, 29);
    EXPECT_LE(ink.Right(), 321);
    EXPECT_LE(ink.Bottom(), 151);
  }
}

}  // namespace
