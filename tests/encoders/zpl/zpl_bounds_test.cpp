// Graphics are never larger than the label and never start off it, however large or long the
// element: a box of 54 mm x 24 m, a 1D barcode of 3,000 digits on a 480-dot label.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "label/barcode/k_barcode.h"
#include "label/encoders/zpl/zpl_encoder.h"
#include "label/page/k_paper.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/zpl_label_print.h"

namespace {

using namespace orvane;
using kest::test::LfxRecord;
namespace code = kest::test::lfx_code;

constexpr int32_t kDpi = 203;

struct Label {
  Label(int32_t width, int32_t height, int32_t rotation) {
    paper.cellWidthDots = width;
    paper.cellHeightDots = height;
    paper.rows = paper.columns = 1;
    paper.rotation = rotation;
    encoder = std::make_unique<ZPLEncoder>(paper, 1, 0);
    encoder->BeginLabel();
  }
  encoders_test::PrintedLabel Print() {
    encoder->EndLabel();
    std::string out;
    encoder->TakeOutput(out);
    const bool quarter = paper.rotation == 90 || paper.rotation == 270;
    return encoders_test::PrintZpl(out, quarter ? paper.cellHeightDots : paper.cellWidthDots,
                                   quarter ? paper.cellWidthDots : paper.cellHeightDots);
  }
  KPaper paper;
  std::unique_ptr<ZPLEncoder> encoder;
};

// Every recalled graphic lies on the label (its rows padded to whole 32-bit words at most).
void ExpectOnLabel(const encoders_test::PrintedLabel& printed) {
  ASSERT_TRUE(printed.ok);
  for (const encoders_test::ZplPlacement& p : printed.placements) {
    EXPECT_GE(p.area.x, 0);
    EXPECT_GE(p.area.y, 0);
    EXPECT_LE(p.area.width, printed.dots.width + 31);
    EXPECT_LE(p.area.height, printed.dots.height);
    EXPECT_LE(p.area.Right(), printed.dots.width + 31);
    EXPECT_LE(p.area.Bottom(), printed.dots.height);
  }
}

TEST(ZplBounds, HugeFilledBoxIsCutToTheLabel) {
  // 54 mm x 24 m at 203 dpi: 432 x 191,811 dots; the rendered part is the label's 480 x 320.
  struct Case {
    int32_t rotation;
    kest::gfx::Point anchor;  // so that a part of the strip crosses the label
  };
  for (const Case& c : {Case{0, {20, -1000}}, Case{330, {20, -200}}, Case{90, {400, 100}}}) {
    const int32_t rotation = c.rotation;
    Label label(480, 320, 0);
    ShapeValues box;
    box.anchor = c.anchor;
    box.width = 432;
    box.height = 191811;
    box.rotation = rotation;
    box.strokeWidth = 4;
    box.fill = 0;
    label.encoder->EncodeBoxValues(box);
    const encoders_test::PrintedLabel printed = label.Print();
    SCOPED_TRACE(rotation);
    ASSERT_EQ(printed.placements.size(), 1u);
    ExpectOnLabel(printed);
    EXPECT_GT(encoders_test::DarkDots(printed.dots), 0);
  }
}

std::unique_ptr<KBarcode> LongCode128(int32_t rotation) {
  LfxRecord r = LfxRecord::Make(code::kBarcode);
  r.Box(500, 500, 5000, 1000).Rotation(rotation).Symbology("Code 128");
  r.U8(3, 1).U8(8, 0);
  r.I32(28, 2).I32(32, 800).I32(52, 0).I32(56, -1).F32(64, 3.0f);
  const std::vector<uint8_t> record = r.Bytes();
  std::vector<uint8_t> page(KBarcode::kPageRecordSize);
  page[40] = kDpi & 0xFF;
  auto barcode = std::make_unique<KBarcode>(kDpi, page.data(), page.size(), record.data(), record.size());
  barcode->text = std::u16string(3000, u'4');
  return barcode;
}

TEST(ZplBounds, LongBarcodeIsNoWiderThanTheLabel) {
  for (int32_t page : {0, 90}) {
    for (int32_t rotation : {0, 180}) {
      Label label(480, 320, page);
      const std::unique_ptr<KBarcode> barcode = LongCode128(rotation);
      BarcodeLib::BarcodePath path;
      ASSERT_TRUE(barcode->BuildSymbol(path));
      ASSERT_GT(path.width, 10000);  // the symbol's natural width is far past the label
      label.encoder->EncodeBarcode(*barcode);
      const encoders_test::PrintedLabel printed = label.Print();
      SCOPED_TRACE(testing::Message() << "page " << page << " rotation " << rotation);
      ExpectOnLabel(printed);
      if (rotation == 0) {
        ASSERT_EQ(printed.placements.size(), 1u);
        EXPECT_GT(encoders_test::DarkDots(printed.dots), 0);
      }
    }
  }
}

TEST(ZplBounds, ElementOffTheLabelWritesNothing) {
  Label label(480, 320, 0);
  ShapeValues box;
  box.anchor = {2000, 2000};
  box.width = 100;
  box.height = 100;
  box.strokeWidth = 2;
  box.fill = 0;
  label.encoder->EncodeBoxValues(box);
  EXPECT_TRUE(label.Print().placements.empty());
}

TEST(ZplBounds, NoPlacementPastTheRangeOfFieldOrigin) {
  // On a label longer than ^FO reaches, what lies past 32000 dots is left out.
  for (const auto& [y, printed] : {std::pair{100, true}, std::pair{31000, true}, std::pair{33000, false}}) {
    Label label(400, 40000, 0);
    ShapeValues box;
    box.anchor = {50, y};
    box.width = 100;
    box.height = 100;
    box.strokeWidth = 2;
    box.fill = 0;
    label.encoder->EncodeBoxValues(box);
    label.encoder->EndLabel();
    std::string out;
    label.encoder->TakeOutput(out);
    EXPECT_EQ(out.find("^XGR:") != std::string::npos, printed) << y;
  }
}

}  // namespace
