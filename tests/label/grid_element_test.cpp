// Data grids: columns from their JSON, rows from the bound data with the row variables, the rows
// rule, weighted columns, text modes, lines, bitmap and SVG.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "label/grid/k_grid.h"
#include "tests/label/element_drawing.h"
#include "tests/label/grid_cell_fixture.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::testing::CountDark;
using kest::gfx::testing::IsDark;
using kest::test::DrawOnWhite;
using kest::test::PictureInBox;
using kest::test::FakeCellSource;
using kest::test::LfxRecord;
using orvane::KGrid;
using orvane::KRect;
namespace code = kest::test::lfx_code;

// At this resolution a record unit, 1/2540 of an inch, is exactly a tenth of a dot. The factor of
// 10 in MakeGrid therefore loses nothing to rounding: 30 dots are stored as 300.
constexpr int32_t kDpi = 254;

// With the defaults the grid spans 10 to 310 dots across, and its two columns are weighted 2:1
// over those 300 dots. The header takes one more row of the same height.
struct GridFields {
  int32_t x = 10, y = 10, width = 300, rowHeight = 30;  // dots
  // While rowsFollowData is set this is an upper limit on the data rows, and -1 lifts it. With
  // rowsFollowData at 0 it is the number of rows shown, whatever the data holds.
  int32_t rowCount = 3;
  int32_t rowsFollowData = 1;
  int32_t lineWidth = 2;
  uint8_t headerHidden = 0, linesHidden = 0, rootObject = 0;
  std::string columns =
      R"([{"Name":"Item","Value":"","DataSource":"item","Align":0,"Weight":2},)"
      R"({"Name":"Qty","Value":"x","DataSource":"","Align":2,"Weight":1}])";
};

// Columns are not part of the record, so they are loaded from their own JSON in a second step. The
// grid comes back with no data bound; a test that needs rows calls SetData afterwards.
std::unique_ptr<KGrid> MakeGrid(const GridFields& f) {
  kest::test::LfxFont font;
  font.height = 200;
  const std::vector<uint8_t> bytes = LfxRecord::Make(code::kDataGrid)
                                         .U8(2, f.headerHidden)
                                         .U8(3, f.linesHidden)
                                         .U8(4, f.rootObject)
                                         .Box(f.x * 10, f.y * 10, f.width * 10, f.rowHeight * 10)
                                         .I32(24, f.rowsFollowData)
                                         .I32(28, f.rowCount)
                                         .I32(32, f.lineWidth * 10)
                                         .Font(font)
                                         .DataSource("rows")
                                         .Bytes();
  auto grid = std::make_unique<KGrid>(kDpi, bytes.data(), bytes.size());
  grid->LoadColumns(f.columns.data(), f.columns.size());
  return grid;
}

// One bad entry costs only itself, while text that is not an array gives no columns at all.
TEST(GridElement, ColumnsTakeOnlyValidEntries) {
  struct Case {
    const char* json;
    size_t columns;
  };
  const std::string ok = R"({"Name":"a","Value":"v","DataSource":"","Align":1,"Weight":3})";
  // The rejected entries each break one rule: Align as a string, Weight as the real number 1.0,
  // DataSource missing. In the last case 5 and "x" are skipped and the valid object after them is
  // still taken.
  for (const Case& c : {Case{"not json", 0}, Case{"{}", 0}, Case{"[]", 0}, Case{"null", 0},
                        Case{R"([{"Name":"a","Value":"v","DataSource":"","Align":"1","Weight":1}])", 0},
                        Case{R"([{"Name":"a","Value":"v","DataSource":"","Align":1,"Weight":1.0}])", 0},
                        Case{R"([{"Name":"a","Value":"v","Align":1,"Weight":1}])", 0},
                        Case{R"([5, "x", {"Name":"a","Value":"v","DataSource":"","Align":1,"Weight":1}])", 1}}) {
    GridFields f;
    f.columns = c.json;
    EXPECT_EQ(MakeGrid(f)->columns.size(), c.columns) << c.json;
  }
  GridFields f;
  // Here the faults are in optional members, which are dropped on their own without losing the
  // column, so all three entries must survive.
  f.columns = "[" + ok + R"(,{"Name":"b","Value":"","DataSource":"d","Align":0,"Weight":1,"Multiline":"2","Format":"=d"}, )" +
              R"({"Name":"c","Value":"","DataSource":"","Align":0,"Weight":1,"Multiline":-1,"Format":"=e","FormatType":1}])";
  const auto grid = MakeGrid(f);
  ASSERT_EQ(grid->columns.size(), 3u);
  EXPECT_EQ(grid->columns[0].weight, 3);
  EXPECT_EQ(grid->columns[1].multiline, 0);  // a string is not an integer: ignored
  EXPECT_TRUE(grid->columns[1].format.empty());  // a format without its type is not taken
  EXPECT_EQ(grid->columns[2].format, u"=e");
  EXPECT_EQ(grid->columns[2].multiline, -1);
}

// The height is the shown rows plus one for a visible header, times 30 dots: three rows give (3 +
// 1) x 30 = 120, and nine rows capped at 5 give 180.
TEST(GridElement, RowsRuleGivesTheShownRowsAndHeight) {
  struct Case {
    int32_t rowCount, follow;
    const char* data;
    uint8_t headerHidden;
    int32_t shown, height;
  };
  // Data that is an empty array, an empty object or unparsable counts as zero rows, leaving the 30
  // dots of the header. Negative counts below -1 also show none when the data is not followed, and
  // a huge count stops at kMaxGridLines.
  for (const Case& c : {Case{5, 1, "[{},{},{}]", 0, 3, 120}, Case{5, 1, "[1,2,3,4,5,6,7,8,9]", 0, 5, 180},
                        Case{-1, 1, "[1,2,3,4,5,6,7,8,9]", 0, 9, 300}, Case{5, 0, "[{},{},{}]", 0, 5, 180},
                        Case{5, 1, "[]", 0, 0, 30}, Case{5, 1, "[]", 1, 0, 0}, Case{5, 1, "{}", 0, 0, 30},
                        Case{5, 0, "{}", 0, 5, 180}, Case{-4, 0, "[]", 0, 0, 30}, Case{5, 1, "not json", 0, 0, 30},
                        Case{0x7FFFFFFF, 0, "[]", 1, orvane::kMaxGridLines, 30 * orvane::kMaxGridLines}}) {
    SCOPED_TRACE(testing::Message() << c.rowCount << " " << c.follow << " " << c.data);
    GridFields f;
    f.rowCount = c.rowCount;
    f.rowsFollowData = c.follow;
    f.headerHidden = c.headerHidden;
    const auto grid = MakeGrid(f);
    grid->SetData(c.data, Json::Value(), nullptr);
    EXPECT_EQ(grid->ShownRows(), c.shown);
    KRect bounds;
    grid->GetDotBounds(bounds);
    EXPECT_EQ(bounds, (KRect{10, 10, 310, 10 + c.height}));
    // A header alone still makes a picture; only a grid of zero height, with its header hidden and
    // no rows, gives a null bitmap.
    EXPECT_EQ(PictureInBox(*grid, 300, 200).IsNull(), c.height == 0);
  }
}

TEST(GridElement, RowsGetTheirNumberTotalAndRootObject) {
  GridFields f;
  f.rootObject = 1;
  const auto grid = MakeGrid(f);
  Json::Value record;
  record["shop"] = "Kest";
  FakeCellSource source;
  // The five entries cover the binding rules: an object gains its number, counted from 1, and the
  // total; null becomes an object so that it can carry them; a number already present (7) is kept;
  // a plain string is left alone.
  grid->SetData(R"([{"a":1}, null, {"$表格行号$":7}, "text", {"$根对象$":"own"}])", record, &source);
  const Json::Value& rows = grid->rows.Data();
  EXPECT_EQ(rows[0]["$表格行号$"].asInt(), 1);
  EXPECT_EQ(rows[0]["$表格总行数$"].asInt(), 5);
  EXPECT_EQ(rows[1]["$表格行号$"].asInt(), 2);
  EXPECT_EQ(rows[2]["$表格行号$"].asInt(), 7);
  EXPECT_TRUE(rows[3].isString());
  // The record is lent to a row while its cells are evaluated, not stored in every row.
  EXPECT_FALSE(rows[0].isMember("$根对象$"));
  // Row 0 has no root member of its own, so the record's is used and reads as "[JsonObject]". Row
  // 4 brings its own value, which wins.
  std::u16string text;
  EXPECT_TRUE(grid->rows.MemberText(0, u"$根对象$", text));
  EXPECT_EQ(text, u"[JsonObject]");
  EXPECT_TRUE(grid->rows.MemberText(4, u"$根对象$", text));
  EXPECT_EQ(text, u"own");
  EXPECT_FALSE(rows[0].isMember("$根对象$"));
  // The row index counts from 0 but the variable from 1, so index 1 evaluates to number 2. The
  // source must also have seen the root object in the row it was handed.
  EXPECT_TRUE(grid->rows.EvaluateText(1, 1, u"=$表格行号$", text));
  EXPECT_EQ(text, u"<2>");
  EXPECT_TRUE(source.lastRowHadRoot);
  // One row given directly.
  grid->SetData(R"({"a":1})", record, &source);
  EXPECT_EQ(grid->rows.Data()["$表格总行数$"].asInt(), 1);
}

TEST(GridElement, ManyRowsBindInLinearTimeAndMemory) {
  GridFields f;
  f.rootObject = 1;
  f.rowCount = -1;
  const auto grid = MakeGrid(f);
  std::string data = "[";
  for (int i = 0; i < 50000; ++i) data += (i ? ",{\"item\":" : "{\"item\":") + std::to_string(i) + "}";
  data += "]";
  Json::Value record;
  // The text is about 740 KB, so a copy of the record in each of the 50000 rows would need some 37
  // GB. Lending it to one row at a time is what keeps this test feasible.
  record["rows"] = data;  // a record as large as its rows
  FakeCellSource source;
  const auto start = std::chrono::steady_clock::now();
  grid->SetData(data, record, &source);
  std::u16string text;
  // Steps of 997 look up 51 rows spread over the data. These lookups are inside the timed span, so
  // a deep copy of the record on each loan would count against the limit too.
  for (size_t k = 0; k < 50000; k += 997) ASSERT_TRUE(grid->rows.MemberText(k, u"$根对象$", text));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(grid->ShownRows(), orvane::kMaxGridLines);
  EXPECT_FALSE(grid->rows.Data()[100].isMember("$根对象$"));
}

// With rowsFollowData at 0 the grid keeps its three rows although only one record is bound, so
// rows 2 and 3 are drawn with rulings but no data. Header and rows fill 10 to 130 dots.
TEST(GridElement, WeightedColumnsHeaderAndCellsDraw) {
  GridFields f;
  f.rowsFollowData = 0;
  f.columns = R"([{"Name":"A","Value":"","DataSource":"item","Align":0,"Weight":1},)"
              R"({"Name":"B","Value":"","DataSource":"","Align":0,"Weight":1},)"
              R"({"Name":"C","Value":"fix","DataSource":"","Align":0,"Weight":1}])";
  const auto grid = MakeGrid(f);
  FakeCellSource source;
  grid->SetData(R"([{"item":"WWWW"}])", Json::Value(), &source);
  const Bitmap drawn = DrawOnWhite(*grid, 330, 160, false);
  // Three columns of 100 dots: rulings at 110, 210 and 310, rows every 30 dots from 10.
  for (int x : {10, 110, 210, 310}) EXPECT_TRUE(IsDark(drawn, x, 55)) << x;
  for (int y : {10, 40, 70, 100, 130}) EXPECT_TRUE(IsDark(drawn, 60, y)) << y;
  // Counts dark dots inside one 100 x 30 cell. The margin of about 4 dots keeps the 2-dot rulings
  // out of the count, so an empty cell gives exactly 0.
  const auto inkIn = [&](int left, int top) {
    int n = 0;
    for (int y = top + 4; y < top + 27; ++y)
      for (int x = left + 4; x < left + 96; ++x) n += IsDark(drawn, x, y);
    return n;
  };
  EXPECT_GT(inkIn(10, 10), 10);  // header "A"
  EXPECT_GT(inkIn(10, 40), 40);  // row 1 from its member
  EXPECT_EQ(inkIn(110, 40), 0);  // no member, no fixed text
  EXPECT_GT(inkIn(210, 40), 10);  // the fixed text in a row with data
  EXPECT_EQ(inkIn(210, 70), 0);   // ... and not in a row beyond the data
  // The SVG text is rasterised separately from the bitmap text, so the two are compared with a
  // tolerance instead of dot by dot.
  const QImage svg = kest::test::RenderSvg(*grid, 330, 160);
  ASSERT_FALSE(svg.isNull());
  EXPECT_LE(kest::test::DarkMismatch(drawn, svg), 0.3);
  // The picture has the same lines, placed from the grid's corner.
  const Bitmap bitmap = PictureInBox(*grid, 300, 120);
  ASSERT_FALSE(bitmap.IsNull());
  EXPECT_TRUE(IsDark(bitmap, 100, 45));
}

// Header and rulings are hidden, so whatever is dark comes from the one long text. Mode 1 wraps
// it, -1 shrinks it, and 0 does neither.
TEST(GridElement, TextModesKeepTextsInTheirCells) {
  const std::string longText = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
  for (int32_t mode : {0, 1, -1}) {
    SCOPED_TRACE(mode);
    GridFields f;
    f.headerHidden = 1;
    f.linesHidden = 1;
    f.rowHeight = 80;
    // Multiline is written as a bare number because a quoted one would be ignored and leave the
    // mode at 0. The second column is empty and only gives the text a neighbour to run into.
    f.columns = R"([{"Name":"","Value":"","DataSource":"t","Align":0,"Weight":1,"Multiline":)" +
                std::to_string(mode) + "},{\"Name\":\"\",\"Value\":\"\",\"DataSource\":\"\",\"Align\":0,\"Weight\":1}]";
    const auto grid = MakeGrid(f);
    FakeCellSource source;
    grid->SetData("[{\"t\":\"" + longText + "\"}]", Json::Value(), &source);
    const Bitmap drawn = DrawOnWhite(*grid, 330, 100, false);
    int inside = 0, beyond = 0;
    // Two equal columns split 300 dots at x = 160; the limit of 162 leaves two dots of slack at
    // that edge.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 330; ++x) (x < 162 ? inside : beyond) += IsDark(drawn, x, y);
    EXPECT_GT(inside, 100);
    // Mode 0 is left out because nothing is promised there about text that is too wide.
    if (mode != 0) {
      EXPECT_EQ(beyond, 0);  // wrapped or shrunk: nothing reaches the next column
    }
    if (mode > 0) {
      const kest::gfx::Rect b = kest::gfx::testing::DarkBounds(drawn);
      EXPECT_GT(b.height, 30);  // more than one line
    }
  }
}

// The header row is still shown here, but the column name is empty, so with the lines hidden not a
// single dot may be dark.
TEST(GridElement, LinesHiddenZeroWeightAndNoColumns) {
  GridFields f;
  f.linesHidden = 1;
  f.columns = R"([{"Name":"","Value":"","DataSource":"","Align":0,"Weight":1}])";
  const auto hidden = MakeGrid(f);
  hidden->SetData("[{}]", Json::Value(), nullptr);
  EXPECT_EQ(CountDark(DrawOnWhite(*hidden, 330, 100, false)), 0);

  // The weights now add up to 0, so the column gets no width. The top and left edges are still
  // drawn, but no ruling closes the right side at 310.
  f.linesHidden = 0;
  f.columns = R"([{"Name":"H","Value":"","DataSource":"","Align":0,"Weight":0}])";
  const auto zero = MakeGrid(f);
  zero->SetData("[{}]", Json::Value(), nullptr);
  const Bitmap drawn = DrawOnWhite(*zero, 330, 100, false);
  EXPECT_TRUE(IsDark(drawn, 100, 10));  // top edge
  EXPECT_TRUE(IsDark(drawn, 10, 40));   // left edge
  EXPECT_FALSE(IsDark(drawn, 310, 40));
  std::string svg;
  // SVG differs from the bitmap here: the group is written but stays empty. With no columns at
  // all, below, even the group is left out.
  zero->WriteSvg(svg);
  EXPECT_EQ(svg, "<g></g>");

  f.columns = "[]";
  const auto none = MakeGrid(f);
  // SetData was not called on this grid, so drawing must also cope with having neither columns nor
  // rows.
  EXPECT_EQ(CountDark(DrawOnWhite(*none, 330, 100, false)), 0);
  EXPECT_TRUE(PictureInBox(*none, 300, 100).IsNull());
  svg.clear();
  none->WriteSvg(svg);
  EXPECT_EQ(svg, "");
}

}  // namespace
