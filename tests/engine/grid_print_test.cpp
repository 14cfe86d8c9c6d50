// Data, text, barcode and 2D-symbol grids from template bytes, bound to the rows of a print
// record, to ZPL and to the label bitmap, with every symbol read back by ZXing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "label/grid/k_grid.h"
#include "platform/gfx/bitmap.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/support/linear_reader.h"
#include "tests/support/matrix_reader.h"

namespace {

using kest::gfx::Bitmap;
using kest::test::LfxRecord;
using kest::test::LfxTemplate;
namespace code = kest::test::lfx_code;

// The shared fields of the repeated grids from `box` on, in dots (254 dpi: record = dots x 10).
LfxRecord& CellFields(LfxRecord& r, size_t box, int x, int y, int w, int h, int rows, int columns) {
  const int32_t fields[] = {x * 10, y * 10, w * 10, h * 10, rows, columns, 0, 0, 0, 0, 0, 1, 0};
  for (size_t i = 0; i < std::size(fields); ++i) r.I32(box + 4 * i, fields[i]);
  return r;
}

// A format piece list: "#" then the row number.
const char kRowNumberFormat[] =
    R"([{"datasource":"","value":"#","valueExt":false,"formatType":0,"format":""},)"
    R"({"datasource":"$表格行号$","value":"","valueExt":false,"formatType":0,"format":""}])";

// On a 800 x 700-dot label: a data grid (0..400 x 0..90), a text grid of 1 x 2 (0..400 x 100..160),
// a barcode grid of 1 x 2 (0..800 x 200..400) and a QR grid of 1 x 2 (0..600 x 420..700).
LfxTemplate FourGrids() {
  LfxTemplate t;
  t.Cell(8000, 7000).Language("ZPL");
  kest::test::LfxFont font;
  font.height = 200;
  const std::string columns =
      std::string(R"([{"Name":"Item","Value":"","DataSource":"name","Align":0,"Weight":1},)") +
      R"({"Name":"No","Value":"","DataSource":"","Align":0,"Weight":1,"Format":)" + Json::Value(kRowNumberFormat).toStyledString() +
      R"(,"FormatType":1}])";
  t.Add(LfxRecord::Make(code::kDataGrid).Box(0, 0, 4000, 300).I32(24, 1).I32(28, -1).I32(32, 20).Font(font)
            .DataSource("rows").Tails({columns}));
  LfxRecord text = LfxRecord::Make(code::kTextGrid);
  CellFields(text, 4, 0, 100, 400, 60, 1, 2).I32(32, 20).Font(64, font).DataSource("rows").Text(206, "name");
  t.Add(text.Tails({"", ""}));
  LfxRecord bars = LfxRecord::Make(code::kBarcodeGrid);
  CellFields(bars, 12, 0, 200, 800, 200, 1, 2).I32(72, 2).I32(76, 1200).Symbology("Code 128").DataSource("rows")
      .Text(288, "name");
  t.Add(bars.Tails({"", ""}));
  LfxRecord qr = LfxRecord::Make(code::kBarcode2DGrid);
  CellFields(qr, 12, 0, 420, 600, 280, 1, 2).I32(72, 5).I32(76, 5).Symbology("QR Code").DataSource("rows")
      .Text(304, "name");
  t.Add(qr.Tails({"", ""}));
  return t;
}

constexpr char kData[] = R"({"rows":[{"name":"A1"},{"name":"B2"}]})";

TEST(GridPrint, LoadsEveryGridKind) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, FourGrids());
  ASSERT_EQ(context.elements.size(), 4u);
  const std::vector<int32_t> kinds = {orvane::kKindGrid, orvane::kKindLabelGrid, orvane::kKindBarcodeGrid,
                                      orvane::kKindBarcode2DGrid};
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(context.elements[i]->GetKind(), kinds[i]);
  const auto* grid = dynamic_cast<const orvane::KGrid*>(context.elements[0].get());
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->columns.size(), 2u);
  EXPECT_EQ(grid->columns[1].formatType, 1);
}

TEST(GridPrint, EachGridIsAZplGraphicAtItsPlace) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, FourGrids());
  std::string out;
  ASSERT_EQ(kest::test::Print(context, kData, out), 0);
  size_t downloads = 0;
  for (size_t at = out.find("~DGR:"); at != std::string::npos; at = out.find("~DGR:", at + 1)) ++downloads;
  EXPECT_EQ(downloads, 4u);
  // At their boxes, less the room for their lines (2 dots and the line width), on the label.
  for (const char* place : {"^FO0,0^", "^FO0,96^", "^FO0,198^", "^FO0,418^"})
    EXPECT_NE(out.find(place), std::string::npos) << place;
  // A record without the rows member binds no rows: the data grid shrinks to its header.
  ASSERT_EQ(kest::test::Print(context, "{}", out), 0);
  EXPECT_NE(out.find("^FO0,0^"), std::string::npos);
}

// The part of a picture inside (x, y, w, h) on a white border.
Bitmap Crop(const Bitmap& b, int x, int y, int w, int h, int pad = 20) {
  Bitmap out(w + 2 * pad, h + 2 * pad);
  out.Fill(kest::gfx::kOpaqueWhite);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.SetPixel(i + pad, j + pad, b.GetPixel(x + i, y + j));
  return out;
}

int DarkIn(const Bitmap& b, int x, int y, int w, int h) {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) n += kest::gfx::Luminance(b.GetPixel(i, j)) < 128;
  return n;
}

TEST(GridPrint, LabelBitmapShowsEveryRowAndItsSymbols) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, FourGrids());
  Bitmap label;
  ASSERT_EQ(context.RenderRecordBitmap(0, kData, static_cast<int32_t>(sizeof kData - 1), label), 0);
  ASSERT_EQ(label.Width(), 800);
  // Data grid: header and two rows of 30 dots, both columns filled; nothing below the third row.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 2; ++column)
      EXPECT_GT(DarkIn(label, column * 200 + 5, row * 30 + 5, 190, 22), 5) << row << "," << column;
  EXPECT_EQ(DarkIn(label, 5, 93, 390, 5), 0);
  // Text grid: one name per cell.
  EXPECT_GT(DarkIn(label, 5, 105, 190, 50), 5);
  EXPECT_GT(DarkIn(label, 205, 105, 190, 50), 5);
  EXPECT_EQ(ReadLinear(Crop(label, 0, 200, 400, 200), LinearFormat::Code128).text, "A1");
  EXPECT_EQ(ReadLinear(Crop(label, 400, 200, 400, 200), LinearFormat::Code128).text, "B2");
  EXPECT_EQ(ReadMatrix(Crop(label, 0, 420, 300, 280), MatrixFormat::Qr).bytes, "A1");
  EXPECT_EQ(ReadMatrix(Crop(label, 300, 420, 300, 280), MatrixFormat::Qr).bytes, "B2");
}

}  // namespace

namespace {

// A 400 x 300-dot panel at (0, 0) with three columns and one default row, bound to "facts".
LfxTemplate Panel(const char* dataSource) {
  LfxTemplate t;
  t.Cell(4000, 3000).Language("ZPL");
  const std::string columns =
      R"([{"Name":"Item","Alias":"","DataSource":"p","Align":0,"Weight":1},)"
      R"({"Name":"Qty","Alias":"","DataSource":"c","Align":0,"Weight":1},)"
      R"({"Name":"NRV","Alias":"","DataSource":"n","Align":0,"Weight":1}])";
  const std::string rows = R"([{"Project":"Energy","Content":"100","NRV":"5%"}])";
  t.Add(LfxRecord::Make(code::kNutritionFacts).Box(0, 0, 4000, 3000).I32(24, 20).I32(196, 4000).Font(kest::test::LfxFont{})
            .DataSource(dataSource)
            .Tails({"", columns, rows}));
  return t;
}

// Dark pixels in the band of a slot of height `slot` below the column titles.
int DataRowInk(const Bitmap& label, int slot, int row) {
  return DarkIn(label, 5, slot * (row + 1) + 6, 390, slot - 12);
}

TEST(NutritionPrint, DefaultRowsOrTheRecordsRows) {
  struct Case {
    const char* dataSource;
    const char* data;
    int32_t printDefault;
    int rows;  // data rows drawn
  };
  // With rows the panel has 2 slots + rows; without, 2 slots, the second empty.
  for (const Case& c : {Case{"", "{}", 0, 1}, Case{"facts", R"({"facts":[{"p":"A"},{"p":"B"}]})", 0, 2},
                        Case{"facts", "{}", 0, 0}, Case{"facts", "{}", 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.dataSource << " " << c.data << " " << c.printDefault);
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, Panel(c.dataSource));
    ASSERT_EQ(context.elements.size(), 1u);
    EXPECT_EQ(context.elements[0]->GetKind(), orvane::kKindNutritionFacts);
    Bitmap label;
    const std::string data = c.data;
    ASSERT_EQ(context.RenderRecordBitmap(c.printDefault, data.data(), static_cast<int32_t>(data.size()), label), 0);
    const int slots = c.rows > 0 ? c.rows + 1 : 2;
    const int slot = (300 - 4 * 2) / slots;
    EXPECT_GT(DarkIn(label, 5, 8, 390, slot - 12), 20);  // the column titles
    for (int r = 0; r < c.rows; ++r) EXPECT_GT(DataRowInk(label, slot, r), 10) << r;
    if (c.rows == 0) {
      EXPECT_EQ(DataRowInk(label, slot, 0), 0);
    }
    std::string out;
    ASSERT_EQ(kest::test::Print(context, c.data, out, 1, c.printDefault), 0);
    EXPECT_NE(out.find("~DGR:"), std::string::npos);
    EXPECT_NE(out.find("^FO0,0^"), std::string::npos);
  }
}

}  // namespace
