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

namespace {

using kest::gfx::Bitmap;
using kest::gfx::Rect;
using kest::test::LfxRecord;
using namespace kest::test::lfx_code;

kest::test::LfxFont Font(int32_t height) {
  kest::test::LfxFont font;
  font.height = height;
  font.width = 10000;
  return font;
}

LfxRecord& Cells(LfxRecord& r, size_t box, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rows,
                 int32_t columns) {
  const int32_t fields[] = {x, y, w, h, rows, columns, 0, 20, 0, 0, 0, 1, 0};
  for (size_t i = 0; i < std::size(fields); ++i) r.I32(box + 4 * i, fields[i]);
  return r;
}

std::string PanelColumn(const std::string& source) {
  return R"({"Name":")" + source + R"(","Alias":"","DataSource":")" + source + R"(","Align":0,"AlignTitle":1,"Weight":1})";
}

// The barcode, the 2D symbol and the word art turned a quarter about their corners.
std::vector<LfxRecord> TurnedKinds() {
  return {
      LfxRecord::Make(kBarcode).Box(2000, 300, 0, 0).Symbology("Code 128").U8(1, 1).U8(8, 2).U8(9, 2).I32(28, 2)
          .I32(32, 800).I32(56, -1).F32(64, 2.0f).Font(Font(300)).Rotation(90).Tails({"MATCH-128"}),
      LfxRecord::Make(kBarcode2D).Box(4800, 300, 0, 0).Symbology("QR Code").I32(32, 4).I32(36, 4).I32(52, -1)
          .I32(60, 1).I32(68, -1).Rotation(90).Tails({"QR MATCH"}),
      LfxRecord::Make(kWordArt).I32(4, 0).Box(7000, 300, 2000, 600).Font(Font(400)).Rotation(90).Tails({"Word"}),
  };
}

// One record of every bound or symbol kind on a 100 x 80 mm label, each in a box of its own.
std::vector<LfxRecord> BoundKinds() {
  const std::string gridColumns =
      R"([{"Name":"Item","Value":"","DataSource":"name","Align":0,"Weight":2},)"
      R"({"Name":"Qty","Value":"","DataSource":"qty","Align":2,"Weight":1}])";
  const std::string header = R"([{"Name":"t","Value":"Nutrition","Align":1,"Status":1,"Border":1},)"
                             R"({"Name":"f","Value":"per 100 g","Align":0,"Status":1,"Border":1}])";
  const std::string panelColumns = "[" + PanelColumn("p") + "," + PanelColumn("c") + "," + PanelColumn("n") + "]";
  const std::string panelRows = R"([{"Project":"Energy","Content":"1000kJ","NRV":"12%"},)"
                                R"({"Project":"Protein","Content":"3g","NRV":"5%"}])";
  LfxRecord text = LfxRecord::Make(kTextGrid);
  Cells(text, 4, 300, 6000, 4000, 600, 1, 3).Font(64, Font(300)).DataSource("list").Text(206, "v");
  LfxRecord bars = LfxRecord::Make(kBarcodeGrid);
  Cells(bars, 12, 4800, 4000, 5000, 1400, 1, 2).I32(72, 2).I32(76, 800).U8(9, 2).U8(10, 2).Font(96, Font(250))
      .Symbology("Code 128").DataSource("list").Text(288, "v");
  LfxRecord squares = LfxRecord::Make(kBarcode2DGrid);
  Cells(squares, 12, 4800, 5700, 5000, 1800, 1, 3).I32(72, 4).I32(76, 4).I32(88, 1).I32(96, -1)
      .Symbology("QR Code").DataSource("list").Text(304, "v");
  return {
      LfxRecord::Make(kBarcode).Box(300, 300, 0, 0).Symbology("Code 128").U8(1, 1).U8(8, 2).U8(9, 2).I32(28, 2)
          .I32(32, 800).I32(56, -1).F32(64, 2.0f).Font(Font(300)).Tails({"MATCH-128"}),
      LfxRecord::Make(kBarcode2D).Box(4800, 300, 0, 0).Symbology("QR Code").I32(32, 4).I32(36, 4).I32(52, -1)
          .I32(60, 1).I32(68, -1).Tails({"QR MATCH"}),
      LfxRecord::Make(kPath).Box(7000, 300, 1000, 800).Points({{0, 0, 100}, {1, 50, 0}, {0x81, 100, 100}}),
      LfxRecord::Make(kWordArt).I32(4, 0).Box(300, 1700, 2000, 600).Font(Font(400)).Tails({"Word"}),
      LfxRecord::Make(kDataGrid).Box(300, 2600, 4000, 400).I32(24, 1).I32(28, 5).I32(32, 20).Font(Font(280))
          .DataSource("rows").Tails({gridColumns}),
      LfxRecord::Make(kNutritionFacts).Box(7000, 1500, 2800, 2200).I32(24, 20).I32(196, 6000).Font(Font(300))
          .Tails({header, panelColumns, panelRows}),
      text.Tails({"", ""}),
      bars.Tails({"", ""}),
      squares.Tails({"", ""}),
  };
}

const char kRecord[] = R"({"rows":[{"name":"Apple","qty":3},{"name":"Pear","qty":12}],)"
                       R"("list":[{"v":"ROW-1"},{"v":"ROW-2"},{"v":"ROW-3"}]})";

// The rows the preview binds to an element: its data-source member, or "[]".
void Bind(orvane::DElement& e, const Json::Value& record) {
  std::u16string name;
  std::string rows;
  e.GetDataSource(name);
  if (!orvane::GridRowsText(record, name, rows)) rows = "[]";
  if (auto* grid = dynamic_cast<orvane::DGrid*>(&e)) grid->SetData(rows, record, nullptr);
  if (auto* cells = dynamic_cast<orvane::DCellGrid*>(&e)) cells->SetData(rows, record, nullptr);
  if (auto* panel = dynamic_cast<orvane::DNutritionFacts*>(&e); panel != nullptr && !name.empty())
    panel->SetData(rows, record, nullptr);
}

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
  ASSERT_EQ(context.RenderRecordBitmap(1, kRecord, int32_t(sizeof kRecord - 1), printed), 0);

  orvane::DPaper paper;
  orvane::DrawingStore store;
  ASSERT_TRUE(orvane::ReadPageRecord(bytes.data() + 12, bytes.size() - 12, paper));
  Json::Value record;
  ASSERT_TRUE(orvane::ParseJsonBytes(kRecord, sizeof kRecord - 1, record));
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
    Bind(*elements.back(), record);
    elements.back()->Draw(graphics, false, false, false, zoom, nullptr);
  }
  const auto same = [&](const Rect& part) {
    const Rect a = InkWithin(screen, part), p = InkWithin(printed, part);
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
    e->GetRotatedBounds(b);
    const int margin = 12;
    same(Rect{std::max(0, orvane::Zoomed(b.left, zoom) - margin), std::max(0, orvane::Zoomed(b.top, zoom) - margin),
              orvane::Zoomed(b.Width(), zoom) + 2 * margin, orvane::Zoomed(b.Height(), zoom) + 2 * margin});
    // And inside the first cell of a grid, within its lines.
    if (auto* grid = dynamic_cast<orvane::DCellGrid*>(e.get())) {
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
