/*
 * Checks how grids that repeat a text, barcode or 2D symbol cell over a JSON list are filled and
 * drawn. Binary records are put together field by field, ElementReader turns them into grid
 * elements, SetData binds a list, and the drawn bitmap is measured by its ink or decoded by a
 * symbol reader. A grid keeps its bound list between calls, so where a test calls SetData
 * repeatedly on one grid, the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <json/value.h>

#include <string>

#include "designview/grid/d_barcode_grid.h"
#include "designview/grid/d_label_grid.h"
#include "tests/designview/drawing_fixture.h"
#include "tests/support/linear_reader.h"
#include "tests/support/matrix_reader.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::Rect;
using kest::test::LfxRecord;
using orvane::DBarcode2DGrid;
using orvane::DBarcodeGrid;
using orvane::DLabelGrid;
using namespace kest::test::lfx_code;

// Pixels per drawing unit at 203 dpi, with 2540 units to the inch: about 0.08, so 3000 units come
// to roughly 240 pixels.
constexpr float kPrintZoom = 203.0f / 2540.0f;

// The shared fields from `box` on: x, y, width, height, rows, columns, column-major, line width, dash,
// line colour, text colour, alignment, inset.
LfxRecord& Cells(LfxRecord& r, size_t box, int32_t w, int32_t h, int32_t rows, int32_t columns, int32_t major = 0,
                 int32_t align = 0, int32_t inset = 0) {
  // Each value takes four bytes, so with box = 4 the rows land at offset 20 and the inset at 52. w
  // and h measure the whole grid, not one cell: 3000 over three columns makes cells 1000 wide.
  const int32_t fields[] = {500, 500, w, h, rows, columns, major, 20, 0, 0, 0, align, inset};
  for (size_t i = 0; i < std::size(fields); ++i) r.I32(box + 4 * i, fields[i]);
  return r;
}

LfxRecord TextGrid(int32_t rows, int32_t columns, int32_t major = 0) {
  kest::test::LfxFont font;
  font.height = 300;
  LfxRecord r = LfxRecord::Make(kTextGrid);
  // "v" is the key whose value the cells take from each row of the bound list, which is why the
  // lists below use it.
  Cells(r, 4, 3000, 1000, rows, columns, major).Font(64, font).DataSource("list").Text(206, "v");
  return r.Tails({"", ""});
}

Bitmap Draw(orvane::DElement& e, float zoom = 0.1f) {
  // At the default zoom the canvas is 400 by 250 pixels and ten units make one pixel. Without
  // smoothing, edges fall on whole pixels, so ink bounds can be compared exactly.
  return kest::test::DrawElement(e, int(4000 * zoom), int(2500 * zoom), zoom, false, kest::gfx::SmoothingMode::None);
}

// The part of a bitmap in r, with a white border of `pad`.
Bitmap Crop(const Bitmap& b, const Rect& r, int pad) {
  // Only the inner part is copied; the untouched border serves as the quiet zone that symbol
  // readers need around a code.
  Bitmap out(r.width + 2 * pad, r.height + 2 * pad);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) out.SetPixel(x + pad, y + pad, b.GetPixel(r.x + x, r.y + y));
  return out;
}

TEST(DrawingRepeatedGrid, GroupsFollowTheListAndTheFillOrder) {
  kest::test::ElementReader read;
  auto grid = read.As<DLabelGrid>(TextGrid(2, 3));
  ASSERT_NE(grid, nullptr);
  // Without a list every group is drawn with the default text (none here: lines only).
  EXPECT_EQ(grid->DrawnGroups(), 2);
  // A group here is a row of three cells, so four items need 4 / 3 rounded up, which is two
  // groups.
  ASSERT_TRUE(grid->SetData(R"([{"v":"a"},{"v":"b"},{"v":"c"},{"v":"d"}])", Json::Value(), nullptr));
  EXPECT_EQ(grid->DrawnGroups(), 2);
  // "[]": no cells, only the full-width top edge.
  ASSERT_TRUE(grid->SetData("[]", Json::Value(), nullptr));
  EXPECT_EQ(grid->DrawnGroups(), 0);
  // The grid starts at 500 units, pixel 50, and is 300 pixels wide. The 20-unit line is 2 pixels
  // thick and centred on the edge, so it covers y 49 and 50.
  EXPECT_EQ(kest::test::InkBounds(Draw(*grid)), (Rect{50, 49, 300, 2}));
  // With allCells set the count follows the record's two rows, even though the bound list is still
  // empty.
  grid->allCells = true;
  EXPECT_EQ(grid->DrawnGroups(), 2);
  grid->allCells = false;
  // Column-major: the left edge runs the full height; 3 rows fill two columns, cell 2 tops the second.
  auto byColumns = read.As<DLabelGrid>(TextGrid(2, 3, 1));
  ASSERT_TRUE(byColumns->SetData("[]", Json::Value(), nullptr));
  EXPECT_EQ(kest::test::InkBounds(Draw(*byColumns)), (Rect{49, 50, 2, 100}));
  ASSERT_TRUE(byColumns->SetData(R"([{"v":"A"},{"v":"B"},{"v":"C"}])", Json::Value(), nullptr));
  EXPECT_EQ(byColumns->DrawnGroups(), 2);
  const Bitmap b = Draw(*byColumns);
  // Ink in the top cell of the second column (x 150..250, y 50..100), none in the third column.
  EXPECT_GT(kest::gfx::testing::CountDark(Crop(b, Rect{155, 55, 90, 40}, 0)), 10);
  EXPECT_EQ(kest::gfx::testing::CountDark(Crop(b, Rect{255, 55, 90, 90}, 0)), 0);
  // An object or a plain value is refused and draws no cells.
  EXPECT_FALSE(byColumns->SetData(R"({"v":"A"})", Json::Value(), nullptr));
  // The count was 2 before this call, so refused data also discards the list bound earlier.
  EXPECT_EQ(byColumns->DrawnGroups(), 0);
}

TEST(DrawingRepeatedGrid, HostileCountsAreBoundedAsOnThePrintSide) {
  kest::test::ElementReader read;
  LfxRecord r = LfxRecord::Make(kTextGrid);
  // 2^30 rows times 2^30 columns is 2^60 cells, far beyond 32 bits, so the counts must be bounded
  // before any loop or product relies on them.
  Cells(r, 4, 3000, 1000, 1 << 30, 1 << 30).U8(2, 1);
  auto grid = read.As<DLabelGrid>(r.Tails({"", ""}));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->DrawnGroups(), orvane::kMaxGridLines);
  // Every line of the first 100,000 cells, and no more: it ends.
  const Bitmap b = Draw(*grid);
  EXPECT_GT(kest::test::InkBounds(b).width, 0);
}

TEST(DrawingRepeatedGrid, RowVariablesAreAddedUnlessPresent) {
  kest::test::ElementReader read;
  auto grid = read.As<DLabelGrid>(TextGrid(1, 3));
  ASSERT_TRUE(grid->SetData(R"([{"$表格行号$": 9}, null, "text"])", Json::Value(), nullptr));
  const Json::Value& rows = grid->bound.Data();
  // The first item brings its own row number, and 9 is kept rather than replaced by 1. The null
  // item becomes an object holding its 1-based number, 2, and the total, 3. A plain string cannot
  // hold keys and stays a string.
  EXPECT_EQ(rows[0]["$表格行号$"].asInt(), 9);
  EXPECT_EQ(rows[1]["$表格行号$"].asUInt(), 2u);
  EXPECT_EQ(rows[1]["$表格总行数$"].asUInt(), 3u);
  EXPECT_TRUE(rows[2].isString());
}

TEST(DrawingRepeatedGrid, ShrinkToFitSqueezesTheTextToItsCell) {
  kest::test::ElementReader read;
  const auto ink = [&](int32_t fitMode) {
    auto grid = read.As<DLabelGrid>(TextGrid(1, 3).I32(56, fitMode).U8(1, 1));
    grid->SetData(R"([{"v":"WWWWWWWWWWWWWWWW"}])", Json::Value(), nullptr);
    return kest::test::InkBounds(Draw(*grid));
  };
  const Rect squeezed = ink(-1), plain = ink(0);
  // The first cell spans x 50 to 150. The limit applies to whatever is drawn, so the squeezed text
  // must end there, give or take a pixel, while the same text in mode 0 has to run past 200 to
  // show that squeezing was needed.
  EXPECT_GE(squeezed.x, 50);
  EXPECT_LE(squeezed.Right(), 150 + 1);
  EXPECT_GT(plain.Right(), 200);
}

TEST(DrawingRepeatedGrid, EveryCellsSymbolDecodesToItsRowsValue) {
  // The values differ from cell to cell, so a symbol drawn in the wrong cell fails as surely as an
  // unreadable one.
  const std::string list = R"([{"v":"CELL-A1"},{"v":"CELL-B2"},{"v":"CELL-C3"}])";
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    const float zoom = kPrintZoom * scale;
    kest::test::ElementReader read;
    LfxRecord bars = LfxRecord::Make(kBarcodeGrid);
    Cells(bars, 12, 9000, 1500, 1, 3, 0, 1).I32(72, 2).I32(76, 1000).U8(9, 0).Symbology("Code 128")
        .DataSource("list").Text(288, "v");
    auto barcodes = read.As<DBarcodeGrid>(bars.Tails({"", ""}));
    ASSERT_NE(barcodes, nullptr);
    ASSERT_TRUE(barcodes->SetData(list, Json::Value(), nullptr));
    LfxRecord squares = LfxRecord::Make(kBarcode2DGrid);
    Cells(squares, 12, 6000, 2000, 1, 3, 0, 2, 100).I32(72, 4).I32(76, 4).Symbology("QR Code").DataSource("list")
        .Text(304, "v");
    auto symbols = read.As<DBarcode2DGrid>(squares.Tails({"", ""}));
    ASSERT_NE(symbols, nullptr);
    ASSERT_TRUE(symbols->SetData(list, Json::Value(), nullptr));
    const char* values[] = {"CELL-A1", "CELL-B2", "CELL-C3"};
    const Bitmap drawnBars = kest::test::DrawElement(*barcodes, int(10000 * zoom), int(2500 * zoom), zoom);
    const Bitmap drawnSquares = kest::test::DrawElement(*symbols, int(7000 * zoom), int(3000 * zoom), zoom);
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE(c);
      // Cells are located by multiples of the rounded size: 3000 units are 239.76 pixels at scale
      // 1, taken as 240. The 3 pixels trimmed from each side below absorb that drift and cut off
      // the grid lines.
      const int cellBars = orvane::RoundHalfAwayToInt(3000.0 * zoom);
      const Rect barCell{orvane::Zoomed(500, zoom) + c * cellBars + 3, orvane::Zoomed(500, zoom) + 3, cellBars - 6,
                         orvane::RoundHalfAwayToInt(1500.0 * zoom) - 6};
      const LinearReading bar = ReadLinear(Crop(drawnBars, barCell, 10), LinearFormat::Code128);
      EXPECT_EQ(bar.text, values[c]);
      const int cellSquares = orvane::RoundHalfAwayToInt(2000.0 * zoom);
      const Rect squareCell{orvane::Zoomed(500, zoom) + c * cellSquares + 3, orvane::Zoomed(500, zoom) + 3,
                            cellSquares - 6, orvane::RoundHalfAwayToInt(2000.0 * zoom) - 6};
      const Bitmap square = Crop(drawnSquares, squareCell, 10);
      EXPECT_EQ(ReadMatrix(square, MatrixFormat::Qr).bytes, values[c]);
      // Right-aligned: the symbol's right edge on the cell's right edge less the inset.
      const Rect ink = kest::test::InkBounds(Crop(drawnSquares, Rect{squareCell.x, squareCell.y + 2, squareCell.width, squareCell.height - 4}, 0));
      // The crop has no padding, so adding squareCell.x turns its ink edge back into a bitmap
      // position. At scale 1 the first symbol should end near 40 + 160 - 8 = 192.
      EXPECT_NEAR(squareCell.x + ink.Right(), orvane::Zoomed(500, zoom) + (c + 1) * cellSquares -
                                                   orvane::Zoomed(100, zoom), 2);
    }
  }
}

TEST(DrawingRepeatedGrid, SymbolsThatCannotBeBuiltLeaveTheirCellsEmpty) {
  kest::test::ElementReader read;
  LfxRecord bars = LfxRecord::Make(kBarcodeGrid);
  Cells(bars, 12, 9000, 1500, 1, 3).I32(72, 2).I32(76, 1000).Symbology("EAN 13").Text(288, "v");
  auto grid = read.As<DBarcodeGrid>(bars.Tails({"", ""}));
  const auto drawn = [&](const std::string& list) {
    // Each call rebinds the same grid, so the bitmaps differ only through their lists.
    EXPECT_TRUE(grid->SetData(list, Json::Value(), nullptr));
    return kest::test::DrawElement(*grid, 1000, 250, 0.1f, false, kest::gfx::SmoothingMode::None);
  };
  const Bitmap refused = drawn(R"([{"v":"not digits"},{"v":"12"}])");
  const Bitmap empty = drawn(R"([{"v":""},{"v":""}])");
  // The lines of the one row of three cells, and nothing in them.
  EXPECT_EQ(kest::test::InkBounds(refused), (Rect{49, 49, 902, 152}));
  for (int y = 0; y < 250; ++y)
    for (int x = 0; x < 1000; ++x) ASSERT_EQ(refused.GetPixel(x, y), empty.GetPixel(x, y)) << x << "," << y;
  // Twelve digits are enough for an EAN 13, whose thirteenth is a check digit. This shows that the
  // grid does draw bars for a usable value, so the empty cells above come from the refused values.
  EXPECT_GT(kest::gfx::testing::CountDark(drawn(R"([{"v":"690123456789"}])")),
            kest::gfx::testing::CountDark(empty) + 1000);
}

}  // namespace
