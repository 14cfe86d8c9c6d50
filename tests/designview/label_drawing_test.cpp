#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designview/element/d_paper.h"
#include "designview/reader/drawing_template_reader.h"
#include "engine/context/lfx_context.h"
#include "platform/gfx/image_codec.h"
#include "tests/designview/drawing_fixture.h"
#include "tests/designview/every_kind_label.h"
#include "tests/support/scripted_message_boxes.h"

namespace {

using kest::gfx::kOpaqueWhite;
using kest::test::EveryKind;
using kest::test::LabelOf;
using kest::test::LfxRecord;

// Device pixels per 0.01 mm of a 203 dpi label.
constexpr float kPrintZoom = 203.0f / 2540.0f;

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
