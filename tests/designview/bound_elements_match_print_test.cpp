/*
 * Puts one label through two paths and checks that the ink lands in the same places. The built
 * template goes to the print context, which renders the record to a bitmap. The same bytes are
 * then read back as drawing elements, bound to the same record and drawn on a second bitmap of
 * equal size. The comparison goes element by element and looks at ink bounds, not at single
 * pixels, so small differences in smoothing pass.
 */
#include <gtest/gtest.h>

#include <json/value.h>

#include <string>
#include <vector>

#include "common/json/json_bytes.h"
#include "designview/element/d_paper.h"
#include "designview/grid/d_cell_grid.h"
#include "designview/reader/page_record.h"
#include "designview/table/d_grid.h"
#include "designview/table/d_nutrition_facts.h"
#include "engine/binding/grid_binding.h"
#include "engine/context/lfx_context.h"
#include "platform/gfx/image_codec.h"
#include "tests/designview/drawing_fixture.h"
#include "tests/designview/every_kind_label.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::Rect;
using kest::test::BoundKinds;
using kest::test::LfxRecord;
using kest::test::TurnedKinds;
using namespace kest::test::lfx_code;

constexpr const char* kRecord = kest::test::kBoundKindsRecord;
// Measured on the array itself, since sizeof on the pointer above would give the size of a
// pointer; the 1 taken off is the terminating zero.
constexpr size_t kRecordLength = sizeof kest::test::kBoundKindsRecord - 1;

// The rows the preview binds to an element: its data-source member, or "[]".
void Bind(orvane::DElement& e, const Json::Value& record) {
  std::u16string name;
  std::string rows;
  e.GetDataSource(name);
  if (!orvane::GridRowsText(record, name, rows)) rows = "[]";
  if (auto* grid = dynamic_cast<orvane::DGrid*>(&e)) grid->SetData(rows, record, nullptr);
  if (auto* cells = dynamic_cast<orvane::DCellGrid*>(&e)) cells->SetData(rows, record, nullptr);
  // A panel that names no data source keeps the design rows it was read with, while the grids
  // above are given an empty list.
  if (auto* panel = dynamic_cast<orvane::DNutritionFacts*>(&e); panel != nullptr && !name.empty())
    panel->SetData(rows, record, nullptr);
}

// Copies the region into its own bitmap, measures there and shifts the result back to label
// coordinates. Pixels past the right or bottom edge stay white; negative positions are not
// checked, so callers clamp them. A region without ink comes back with width 0.
Rect InkWithin(const Bitmap& b, const Rect& r) {
  Bitmap part(r.width, r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      if (r.x + x < b.Width() && r.y + y < b.Height()) part.SetPixel(x, y, b.GetPixel(r.x + x, r.y + y));
  Rect ink = kest::test::InkBounds(part);
  ink.x += r.x;
  ink.y += r.y;
  return ink;
}

void DrawsAsPrinted(const std::vector<LfxRecord>& records, const std::string& name) {
  kest::test::LfxTemplate t;
  t.Cell(10000, 8000);
  for (const LfxRecord& r : records) t.Add(r);
  const std::vector<uint8_t> bytes = t.Build();

  orvane::LFXContext context;
  ASSERT_EQ(context.LoadTemplate(bytes.data(), int32_t(bytes.size()), 0, 1), 0);
  Bitmap printed;
  ASSERT_EQ(context.RenderRecordBitmap(1, kRecord, int32_t(kRecordLength), printed), 0);

  orvane::DPaper paper;
  orvane::DrawingStore store;
  ASSERT_TRUE(orvane::ReadPageRecord(bytes.data() + 12, bytes.size() - 12, paper));
  Json::Value record;
  ASSERT_TRUE(orvane::ParseJsonBytes(kRecord, kRecordLength, record));
  // Elements measure in hundredths of a millimetre, 2540 to the inch. At 203 dpi that makes about
  // 0.08 pixels a unit, so the 10000-unit cell is about 799 pixels wide.
  const float zoom = float(paper.dpi) / 2540.0f;
  Bitmap screen(printed.Width(), printed.Height());
  kest::gfx::Graphics graphics(screen);
  graphics.SetSmoothingMode(kest::gfx::SmoothingMode::HighQuality);
  const orvane::lfx::LfxBytes file(bytes.data(), bytes.size());
  const Json::Value defaults(Json::objectValue);
  orvane::DrawingReadTarget target{paper, store, defaults};
  std::vector<std::unique_ptr<orvane::DElement>> elements;
  for (size_t n = 0; n < records.size(); ++n) {
    orvane::lfx::ElementFrame frame;
    ASSERT_TRUE(orvane::lfx::FrameElementRecord(file, t.RecordOffset(int(n)),
                                                *orvane::lfx::FindRecordLayout(records[n].code()), frame));
    elements.push_back(orvane::ReadDrawingElement(frame, target));
    ASSERT_NE(elements.back(), nullptr) << records[n].code();
    // Binding comes before drawing, so that the element is drawn with the record's rows.
    Bind(*elements.back(), record);
    elements.back()->Draw(graphics, false, false, false, zoom, nullptr);
  }
  const auto same = [&](const Rect& part) {
    const Rect a = InkWithin(screen, part), p = InkWithin(printed, part);
    // Without this, two empty regions would count as a match. The assertion leaves only the
    // lambda, so later elements are still compared.
    ASSERT_GT(p.width, 0);
    EXPECT_NEAR(a.x, p.x, 2);
    EXPECT_NEAR(a.y, p.y, 2);
    EXPECT_NEAR(a.Right(), p.Right(), 2);
    EXPECT_NEAR(a.Bottom(), p.Bottom(), 2);
  };
  for (auto& e : elements) {
    SCOPED_TRACE(testing::Message() << "kind " << e->kind);
    // Each element in its own part of the label: the same ink there, within a few pixels.
    orvane::DRect b;
    // The turned bounds are needed because a turned element's ink leaves its plain box.
    e->GetRotatedBounds(b);
    const int margin = 12;
    same(Rect{std::max(0, orvane::Zoomed(b.left, zoom) - margin), std::max(0, orvane::Zoomed(b.top, zoom) - margin),
              orvane::Zoomed(b.Width(), zoom) + 2 * margin, orvane::Zoomed(b.Height(), zoom) + 2 * margin});
    // And inside the first cell of a grid, within its lines.
    if (auto* grid = dynamic_cast<orvane::DCellGrid*>(e.get())) {
      // One cell's size in pixels; the region below starts 4 pixels in and is 8 smaller, which
      // keeps the grid's lines out of it.
      const int cw = orvane::Zoomed(grid->width / grid->columns, zoom), ch = orvane::Zoomed(grid->height / grid->rows, zoom);
      same(Rect{orvane::Zoomed(grid->x, zoom) + 4, orvane::Zoomed(grid->y, zoom) + 4, cw - 8, ch - 8});
    }
  }
  EXPECT_EQ(graphics.GetLastStatus(), kest::gfx::Status::Ok);
  kest::gfx::SaveImageFile(screen, "designview_" + name + "_screen.png", "image/png");
  kest::gfx::SaveImageFile(printed, "designview_" + name + "_print.png", "image/png");
}

TEST(DrawingBoundElements, ScreenDrawingMatchesThePrintSidesLabelInPlacesAndSizes) {
  SCOPED_TRACE("upright");
  DrawsAsPrinted(BoundKinds(), "bound");
  SCOPED_TRACE("turned");
  DrawsAsPrinted(TurnedKinds(), "turned");
}

}  // namespace
