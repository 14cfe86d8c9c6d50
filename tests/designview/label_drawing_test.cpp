#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designview/element/d_paper.h"
#include "designview/reader/drawing_template_reader.h"
#include "engine/context/lfx_context.h"
#include "platform/gfx/image_codec.h"
#include "tests/designview/drawing_fixture.h"
#include "tests/support/scripted_message_boxes.h"

namespace {

using kest::gfx::kOpaqueWhite;
using kest::test::LfxRecord;
using kest::test::ShapeRecord;
using namespace kest::test::lfx_code;

// Device pixels per 0.01 mm of a 203 dpi label.
constexpr float kPrintZoom = 203.0f / 2540.0f;

std::string CheckerPng() {
  kest::gfx::Bitmap b(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) b.SetPixel(x, y, ((x / 5 + y / 5) % 2) != 0 ? 0xFF203080u : 0xFFE0C040u);
  std::string png;
  kest::gfx::EncodeImage(b, "image/png", png);
  return png;
}

LfxRecord Text(int32_t x, int32_t y, int32_t w, int32_t h, const std::string& text, bool singleLine,
               int32_t angle = 0) {
  kest::test::LfxFont font;
  font.height = 400;
  font.face = u"Arial";
  return LfxRecord::Make(kText).Box(x, y, w, h).Font(font).U8(3, singleLine ? 1 : 0).I32(36, -1).Rotation(angle).Tails({text});
}

// One record of every kind the drawing model reads, inside a 60 x 40 mm label, each turned by angle
// where the kind turns.
std::vector<LfxRecord> EveryKind(int32_t angle) {
  std::vector<kest::test::LfxTableCell> cells(4);
  cells[1].bottomBorder = 0;
  return {
      kest::test::LineRecord(300, 300, 2500, 300, 40, 1),
      ShapeRecord(kEllipse, 300, 600, 1200, 800, 30, 0x3050C0).Rotation(angle),
      ShapeRecord(kRectangle, 1800, 600, 1200, 800, 40, -1, 2).I32(24, 200).Rotation(angle),
      ShapeRecord(kDiamond, 3300, 600, 1200, 800, 30, 0x20A020).Rotation(angle),
      ShapeRecord(kTriangle, 4700, 600, 1000, 800, 30, -1).I32(24, 2).Rotation(angle),
      kest::test::TableRecord(300, 1700, {500, 500}, {1000, 1500}, cells, 25).Rotation(angle),
      LfxRecord::Make(kImage).Box(3300, 1700, 1600, 800).Rotation(angle).ImageBytes(CheckerPng()),
      Text(300, 2900, 2500, 600, "Single 文本", true, angle),
      Text(3000, 2500, 2600, 1500, "Several lines wrap in their box", false, angle),
  };
}

kest::test::LfxTemplate LabelOf(const std::vector<LfxRecord>& records) {
  kest::test::LfxTemplate t;
  t.Cell(6000, 4000);
  for (const LfxRecord& r : records) t.Add(r);
  return t;
}

struct DrawnLabel {
  orvane::DPaper paper;
  orvane::DElementMap elements;
  orvane::DrawingStore store;
};

// The template's page and elements as the drawing reader leaves them.
void ReadLabel(const kest::test::LfxTemplate& t, DrawnLabel& out, size_t count) {
  const std::vector<uint8_t> bytes = t.Build();
  kest::test::ScriptedMessageBoxes boxes;
  ASSERT_TRUE(orvane::ReadLfxLabel(bytes.data(), bytes.size(), out.paper, out.elements, out.store, boxes));
  ASSERT_EQ(out.elements.size(), count);
}

TEST(DrawingLabel, EveryElementInksOnlyInsideItsTurnedBoundsAtEveryZoomAndQuarterTurn) {
  for (float zoom : {1.0f, 2.0f}) {
    for (int32_t angle : {0, 90, 180, 270}) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " angle " << angle);
      const std::vector<LfxRecord> records = EveryKind(angle);
      DrawnLabel label;
      ReadLabel(LabelOf(records), label, records.size());
      for (auto& [id, e] : label.elements) {
        SCOPED_TRACE(testing::Message() << "kind " << e->kind);
        // Each element alone at the preview's zoom (1 or 2 times the print size), on a canvas whose
        // centre is its origin.
        e->MoveBy(-e->x, -e->y);
        const float z = zoom * kPrintZoom;
        orvane::DRect r;
        e->GetRotatedBounds(r);
        const int half = 700;
        kest::gfx::Bitmap canvas(2 * half, 2 * half);
        kest::gfx::Graphics graphics(canvas);
        graphics.SetSmoothingMode(kest::gfx::SmoothingMode::HighQuality);
        graphics.TranslateTransform(half, half);
        e->Draw(graphics, false, false, false, z, nullptr);
        EXPECT_EQ(graphics.GetLastStatus(), kest::gfx::Status::Ok);
        const kest::gfx::Rect ink = kest::test::InkBounds(canvas);
        ASSERT_GT(ink.width, 0);
        // Outlines are centred on the edges and meet in miter joins: up to half the miter limit (10)
        // of the widest pen (40 units) and a pixel of smoothing may lie outside.
        const double margin = 5 * std::round(40 * z) + 2;
        EXPECT_GE(ink.x, half + r.left * z - margin);
        EXPECT_GE(ink.y, half + r.top * z - margin);
        EXPECT_LE(ink.Right(), half + r.right * z + margin);
        EXPECT_LE(ink.Bottom(), half + r.bottom * z + margin);
        // And it fills them, so a misplaced rotation cannot pass.
        EXPECT_LE(ink.x, half + r.left * z + margin + (r.right - r.left) * z / 2);
        EXPECT_GE(ink.Right(), half + r.right * z - margin - (r.right - r.left) * z / 2);
      }
    }
  }
}

// Pixels dark in one picture and not the other, over the pixels dark in either.
double DarkMismatch(const kest::gfx::Bitmap& a, const kest::gfx::Bitmap& b) {
  int either = 0, differ = 0;
  for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
    for (int x = 0; x < std::min(a.Width(), b.Width()); ++x) {
      const bool da = kest::gfx::testing::IsDark(a, x, y), db = kest::gfx::testing::IsDark(b, x, y);
      either += da || db ? 1 : 0;
      differ += da != db ? 1 : 0;
    }
  return either == 0 ? 0.0 : double(differ) / either;
}

TEST(DrawingLabel, ScreenDrawingMatchesThePrintSidesLabel) {
  for (int32_t angle : {0, 90}) {
    SCOPED_TRACE(angle);
    const std::vector<LfxRecord> records = EveryKind(angle);
    const kest::test::LfxTemplate t = LabelOf(records);
    const std::vector<uint8_t> bytes = t.Build();

    orvane::LFXContext context;
    ASSERT_EQ(context.LoadTemplate(bytes.data(), int32_t(bytes.size()), 0, 1), 0);
    kest::gfx::Bitmap printed;
    ASSERT_EQ(context.RenderRecordBitmap(1, "{}", 2, printed), 0);

    DrawnLabel label;
    ReadLabel(t, label, records.size());
    const float zoom = float(label.paper.dpi) / 2540.0f;
    kest::gfx::Bitmap screen(printed.Width(), printed.Height());
    kest::gfx::Graphics graphics(screen);
    graphics.SetSmoothingMode(kest::gfx::SmoothingMode::HighQuality);
    for (auto& [id, e] : label.elements) e->Draw(graphics, false, false, false, zoom, nullptr);

    const std::string suffix = std::to_string(angle) + ".png";
    kest::gfx::SaveImageFile(screen, "designview_screen_" + suffix, "image/png");
    kest::gfx::SaveImageFile(printed, "designview_print_" + suffix, "image/png");
    const kest::gfx::Rect a = kest::test::InkBounds(screen), b = kest::test::InkBounds(printed);
    EXPECT_NEAR(a.x, b.x, 2);
    EXPECT_NEAR(a.y, b.y, 2);
    EXPECT_NEAR(a.Right(), b.Right(), 2);
    EXPECT_NEAR(a.Bottom(), b.Bottom(), 2);
    EXPECT_LT(DarkMismatch(screen, printed), 0.2);
  }
}

}  // namespace
