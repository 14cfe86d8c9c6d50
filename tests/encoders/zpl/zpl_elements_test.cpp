// Elements built from template records go through the ZPL element operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "label/encoders/zpl/zpl_encoder.h"
#include "label/image/k_image.h"
#include "label/line/k_line.h"
#include "label/page/k_paper.h"
#include "label/shape/k_box.h"
#include "label/shape/k_diamond.h"
#include "label/shape/k_ellipse.h"
#include "label/shape/k_triangle.h"
#include "label/text/k_label.h"
#include "platform/gfx/image_codec.h"
#include "tests/encoders/zpl/zpl_job_fixture.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/lfx_builder.h"

namespace {

using namespace orvane;
using kest::test::LfxRecord;
namespace code = kest::test::lfx_code;

// Builds template records in memory, reads them into element objects, passes those to the encoder
// held by ZplJob and checks the ZPL text that Body() returns. Positions, sizes and strokes are
// written in record units and show up in the output divided by ten. A plain line, box and ellipse
// are expected as native commands; the other elements as a downloaded bitmap, recalled at a ^FO
// position, which can be decoded to look at its dots.
constexpr int32_t kDpi = 254;  // one dot is 0.1 mm: record values are ten times the dots

class ZplElements : public encoders_test::ZplJob {
};

// Gives the shapes one common geometry: anchor (100, 50), 200 x 100 dots, stroke 4, so that
// differences in the output come from the shape code, special, fill and dash alone.
std::vector<uint8_t> ShapeRecord(int32_t shapeCode, int32_t special, int32_t fill, int32_t dash) {
  LfxRecord r = LfxRecord::Make(shapeCode);
  r.Box(1000, 500, 2000, 1000);
  // Rectangle and triangle records hold the stroke at byte 20 and special at byte 24. The other
  // shapes hold the stroke at byte 24, so special is dropped for them.
  const bool strokeFirst = shapeCode == code::kRectangle || shapeCode == code::kTriangle;
  r.I32(strokeFirst ? 20 : 24, 40);
  if (strokeFirst) r.I32(24, special);
  r.I32(28, 0).I32(32, fill).I32(36, dash);
  return r.Bytes();
}

TEST_F(ZplElements, LineBoxAndEllipseAreNative) {
  const std::vector<uint8_t> line =
      LfxRecord::Make(code::kLine).I32(4, 100).I32(8, 200).I32(12, 1100).I32(16, 200).I32(24, 30).Bytes();
  encoder->EncodeLine(KLine(kDpi, line.data(), line.size()));
  const std::vector<uint8_t> box = ShapeRecord(code::kRectangle, 0, -1, 0);
  encoder->EncodeBox(KBox(kDpi, box.data(), box.size()));
  const std::vector<uint8_t> ellipse = ShapeRecord(code::kEllipse, 0, -1, 0);
  encoder->EncodeEllipse(KEllipse(kDpi, ellipse.data(), ellipse.size()));
  EXPECT_EQ(Body(),
            "^FO10,19^GB100,0,3^FS\r\n"
            "^FO98,48^GB204,104,4,,0^FS\r\n"
            "^FO98,48^GE204,104,4,B^FS\r\n");
}

TEST_F(ZplElements, RoundedBoxDiamondTriangleAndPictureAreGraphics) {
  const std::vector<uint8_t> box = ShapeRecord(code::kRectangle, 100, -1, 0);
  encoder->EncodeBox(KBox(kDpi, box.data(), box.size()));
  const std::vector<uint8_t> diamond = ShapeRecord(code::kDiamond, 0, 0, 0);
  encoder->EncodeDiamond(KDiamond(kDpi, diamond.data(), diamond.size()));
  const std::vector<uint8_t> triangle = ShapeRecord(code::kTriangle, 2, -1, 1);
  encoder->EncodeTriangle(KTriangle(kDpi, triangle.data(), triangle.size()));

  kest::gfx::Bitmap black(2, 2);
  black.Fill(kest::gfx::kOpaqueBlack);
  std::string png;
  ASSERT_TRUE(kest::gfx::EncodeImage(black, "image/png", png));
  // The picture's bytes follow the fixed record in the same buffer, so both pointers given to
  // KImage point into image.
  const std::vector<uint8_t> image = LfxRecord::Make(code::kImage).Box(300, 400, 160, 80).ImageBytes(png).Bytes();
  encoder->EncodeImage(
      KImage(kDpi, image.data(), KImage::kRecordSize, image.data() + KImage::kRecordSize, image.size() - 100));

  const std::string body = Body();
  std::vector<std::string> recalls;
  // Cuts out the text from each ^FO up to the next caret, which leaves the recall positions in the
  // order the elements were encoded.
  for (size_t at = body.find("^FO"); at != std::string::npos; at = body.find("^FO", at + 1))
    recalls.push_back(body.substr(at, body.find('^', at + 1) - at));
  EXPECT_EQ(recalls, (std::vector<std::string>{"^FO98,48", "^FO95,45", "^FO91,41", "^FO30,40"}));  // polygon canvases hold their miter joins
  // The decoder reads the first download, here the rounded box: 100 dots high plus its 4-dot
  // stroke makes 104.
  const encoders_test::Dots rounded = encoders_test::ReadZplDownload(body);
  ASSERT_TRUE(rounded.ok);
  EXPECT_EQ(rounded.height, 104);
  EXPECT_FALSE(rounded.dots[1][1]);  // the corner is cut
}

TEST_F(ZplElements, PictureWithoutBytesIsLeftOut) {
  const std::vector<uint8_t> image = LfxRecord::Make(code::kImage).Box(300, 400, 160, 80).Bytes();
  encoder->EncodeImage(KImage(kDpi, image.data(), KImage::kRecordSize, nullptr, 0));
  EXPECT_EQ(Body(), "");
}

TEST_F(ZplElements, TextIsAGraphicAtItsBoxAndEmptyTextIsLeftOut) {
  kest::test::LfxFont font;
  font.height = 300;
  const std::vector<uint8_t> bytes = LfxRecord::Make(code::kText).Box(200, 300, 2000, 500).Font(font).Bytes();
  KLabel text(kDpi, bytes.data(), bytes.size());
  // No text has been set yet, so this call must write nothing; the download found at position 0
  // and the lack of a second one prove it.
  encoder->EncodeText(text);
  text.SetTemplateTexts(u"Lot 42", u"");
  encoder->EncodeText(text);
  const std::string body = Body();
  EXPECT_EQ(body.find("~DGR:TEMP.GRF,"), 0u);
  EXPECT_NE(body.find("^FO20,30^BY1,,10^XGR:TEMP.GRF,1,1^FS\r\n"), std::string::npos);
  const encoders_test::Dots dots = encoders_test::ReadZplDownload(body);
  ASSERT_TRUE(dots.ok);
  EXPECT_EQ(dots.height, 50);
  int black = 0;
  for (const auto& row : dots.dots)
    for (bool dot : row) black += dot;
  EXPECT_GT(black, 50);
  EXPECT_EQ(body.find("~DGR", 1), std::string::npos);
}

}  // namespace
