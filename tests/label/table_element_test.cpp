// Ruled tables: frame and inner rulings by the cells' flags, dashes and rotation, drawn and as SVG.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "label/table/k_table.h"
#include "tests/label/element_drawing.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::testing::DarkBounds;
using kest::gfx::testing::IsDark;
using kest::test::DrawOnWhite;
using kest::test::LfxRecord;
using kest::test::LfxTableCell;
using kest::test::RenderSvg;
using orvane::KRect;
using orvane::KTable;
namespace code = kest::test::lfx_code;

constexpr int32_t kDpi = 254;  // one dot is 0.1 mm: record values are ten times the dots

struct TableFields {
  int32_t x = 100, y = 100;  // dots
  int32_t rotation = 0;
  int32_t strokeWidth = 2;  // dots
  int32_t dashStyle = 0;
  std::vector<int32_t> rowHeights{20, 20, 20};     // dots
  std::vector<int32_t> columnWidths{30, 30, 30};  // dots
  std::vector<LfxTableCell> cells = std::vector<LfxTableCell>(9);
};

std::vector<uint8_t> TableRecord(const TableFields& f) {
  std::vector<int32_t> heights, widths;
  for (int32_t h : f.rowHeights) heights.push_back(h * 10);
  for (int32_t w : f.columnWidths) widths.push_back(w * 10);
  return LfxRecord::Make(code::kTable)
      .Box(f.x * 10, f.y * 10, 0, 0)
      .Rotation(f.rotation)
      .I32(24, f.strokeWidth * 10)
      .I32(28, 0)
      .I32(32, -1)
      .I32(36, f.dashStyle)
      .Table(heights, widths, f.cells)
      .Bytes();
}

std::unique_ptr<KTable> MakeTable(const TableFields& f) {
  const std::vector<uint8_t> bytes = TableRecord(f);
  auto table = std::make_unique<KTable>(kDpi, bytes.data(), KTable::kHeadSize);
  EXPECT_TRUE(table->LoadArrays(bytes.data() + KTable::kHeadSize, bytes.size() - KTable::kHeadSize));
  return table;
}

// Whether the drawing and the rendered SVG show ink at a point.
struct Ink {
  bool drawn, svg;
};

Ink InkAt(const Bitmap& drawn, const QImage& svg, int x, int y) {
  return {IsDark(drawn, x, y), kest::test::IsDark(svg, x, y)};
}

TEST(TableElement, InnerRulingsFollowTheCellFlags) {
  struct Case {
    const char* name;
    LfxTableCell cell;
    bool horizontal, vertical;
  };
  for (const Case& c : {Case{"all on", {1, 1, 0}, true, true}, Case{"bottom off", {0, 1, 0}, false, true},
                        Case{"right off", {1, 0, 0}, true, false}, Case{"all off", {0, 0, 0}, false, false}}) {
    SCOPED_TRACE(c.name);
    TableFields f;
    f.cells.assign(9, c.cell);
    const auto tableOwner = MakeTable(f);
    KTable& table = *tableOwner;
    const Bitmap drawn = DrawOnWhite(table, 260, 220, false);
    const QImage svg = RenderSvg(table, 260, 220);
    ASSERT_FALSE(svg.isNull());
    for (const Ink ink : {InkAt(drawn, svg, 115, 120), InkAt(drawn, svg, 175, 140)}) {  // inner horizontals
      EXPECT_EQ(ink.drawn, c.horizontal);
      EXPECT_EQ(ink.svg, c.horizontal);
    }
    for (const Ink ink : {InkAt(drawn, svg, 130, 110), InkAt(drawn, svg, 160, 150)}) {  // inner verticals
      EXPECT_EQ(ink.drawn, c.vertical);
      EXPECT_EQ(ink.svg, c.vertical);
    }
    // The frame is drawn whatever the flags, and nothing lies outside it.
    for (const Ink ink : {InkAt(drawn, svg, 145, 100), InkAt(drawn, svg, 145, 160), InkAt(drawn, svg, 100, 130),
                          InkAt(drawn, svg, 190, 130)}) {
      EXPECT_TRUE(ink.drawn);
      EXPECT_TRUE(ink.svg);
    }
    kest::test::ExpectRectNear(DarkBounds(drawn), 99, 99, 191, 161);
  }
}

TEST(TableElement, OneCellDrawsOnlyItsFrameAndItsCellReplacesTheDefaults) {
  TableFields single;
  single.rowHeights = {40};
  single.columnWidths = {60};
  single.cells = {LfxTableCell{1, 1, 0}};
  const auto tableOwner = MakeTable(single);
  KTable& table = *tableOwner;
  EXPECT_FALSE(IsDark(DrawOnWhite(table, 260, 220, false), 130, 120));

  TableFields mixed;
  mixed.cells[4] = LfxTableCell{0, 1, 0};  // the middle cell's bottom line off
  const auto storedOwner = MakeTable(mixed);
  KTable& stored = *storedOwner;
  EXPECT_EQ(stored.CellAt(1, 1).bottom, 0);
  EXPECT_EQ(stored.CellAt(0, 0).bottom, 1);
  const Bitmap drawn = DrawOnWhite(stored, 260, 220, false);
  EXPECT_FALSE(IsDark(drawn, 145, 140));
  EXPECT_TRUE(IsDark(drawn, 115, 140));
}

TEST(TableElement, DashedRulingsLeaveGapsInDrawingAndSvg) {
  TableFields f;
  f.dashStyle = 1;
  f.columnWidths = {100, 100};
  f.cells.resize(6);
  const auto tableOwner = MakeTable(f);
  KTable& table = *tableOwner;
  const Bitmap drawn = DrawOnWhite(table, 320, 220, false);
  const QImage svg = RenderSvg(table, 320, 220);
  int drawnInk = 0, svgInk = 0;
  for (int x = 102; x < 298; ++x) {
    drawnInk += IsDark(drawn, x, 100);
    svgInk += kest::test::IsDark(svg, x, 100);
  }
  EXPECT_GT(drawnInk, 40);
  EXPECT_LT(drawnInk, 170);
  EXPECT_GT(svgInk, 40);
  EXPECT_LT(svgInk, 170);
  std::string text;
  table.WriteSvg(text);
  EXPECT_NE(text.find("stroke-dasharray"), std::string::npos);
}

TEST(TableElement, EveryNonZeroRotationTurnsAboutTheCorner) {
  struct Case {
    int32_t stored;
    int32_t kept;
    int left, top, right, bottom;  // dark bounds of the drawing
  };
  // The 90 x 60 table at (100, 100).
  for (const Case& c : {Case{90, 90, 39, 99, 101, 191}, Case{-90, 270, 99, 9, 161, 101},
                        Case{450, 90, 39, 99, 101, 191}, Case{360, 0, 99, 99, 191, 161}}) {
    SCOPED_TRACE(c.stored);
    TableFields f;
    f.rotation = c.stored;
    const auto tableOwner = MakeTable(f);
    KTable& table = *tableOwner;
    EXPECT_EQ(table.rotation, c.kept);
    const Bitmap drawn = DrawOnWhite(table, 260, 220, false);
    kest::test::ExpectRectNear(DarkBounds(drawn), c.left, c.top, c.right, c.bottom);
    const QImage svg = RenderSvg(table, 260, 220);
    ASSERT_FALSE(svg.isNull());
    EXPECT_LE(kest::test::DarkMismatch(drawn, svg), 0.2);
    std::string text;
    table.WriteSvg(text);
    EXPECT_EQ(text.find("rotate(") != std::string::npos, c.kept != 0);
  }
}

TEST(TableElement, NoRowsOrNoColumnsDrawsAndWritesNothing) {
  for (auto [rows, columns] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-2, -2}}) {
    TableFields f;
    f.rowHeights.resize(rows > 0 ? rows : 0, 20);
    f.columnWidths.resize(columns > 0 ? columns : 0, 30);
    f.cells.resize(f.rowHeights.size() * f.columnWidths.size());
    std::vector<uint8_t> bytes = TableRecord(f);
    // Negative counts as stored.
    if (rows < 0) bytes[16] = bytes[17] = bytes[18] = bytes[19] = 0xFF;
    if (columns < 0) bytes[20] = bytes[21] = bytes[22] = bytes[23] = 0xFF;
    KTable table(kDpi, bytes.data(), KTable::kHeadSize);
    ASSERT_TRUE(table.LoadArrays(bytes.data() + KTable::kHeadSize, bytes.size() - KTable::kHeadSize));
    EXPECT_EQ(kest::gfx::testing::CountDark(DrawOnWhite(table, 200, 200, false)), 0);
    std::string svg;
    table.WriteSvg(svg);
    EXPECT_EQ(svg, "");
    KRect bounds;
    table.GetDotBounds(bounds);
    EXPECT_TRUE(bounds.right == 100 || bounds.bottom == 100);
  }
}

TEST(TableElement, CountsBeyondTheBytesAreRefusedBeforeAllocating) {
  std::vector<uint8_t> bytes = TableRecord(TableFields{});
  const std::vector<uint8_t> arrays(bytes.begin() + KTable::kHeadSize, bytes.end());
  struct Case {
    uint32_t rows, columns;
    bool loads;
  };
  for (const Case& c : {Case{3, 3, true}, Case{3, 4, false}, Case{0x7FFFFFFF, 1, false},
                        Case{0x10000, 0x10000, false}, Case{0x7FFFFFFF, 0x7FFFFFFF, false}}) {
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<uint8_t>(c.rows >> (8 * i));
      bytes[20 + i] = static_cast<uint8_t>(c.columns >> (8 * i));
    }
    KTable table(kDpi, bytes.data(), KTable::kHeadSize);
    EXPECT_EQ(table.LoadArrays(arrays.data(), arrays.size()), c.loads) << c.rows << " x " << c.columns;
    EXPECT_EQ(table.HasCells(), c.loads);
  }
}

}  // namespace
