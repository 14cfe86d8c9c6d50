#include <gtest/gtest.h>

#include <json/value.h>

#include <climits>
#include <string>

#include "designview/table/d_grid.h"
#include "designview/table/d_nutrition_facts.h"
#include "tests/designview/drawing_fixture.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::Rect;
using kest::test::LfxRecord;
using orvane::DGrid;
using orvane::DNutritionFacts;
using namespace kest::test::lfx_code;

// 1 pixel per 0.1 mm.
constexpr float kZoom = 0.1f;

std::string Column(const std::string& name, const std::string& value, const std::string& source, int weight,
                   const std::string& extra = "") {
  return R"({"Name":")" + name + R"(","Value":")" + value + R"(","DataSource":")" + source + R"(","Align":0,"Weight":)" +
         std::to_string(weight) + extra + "}";
}

// A format of one piece: a row member as it is.
std::string MemberFormat(const std::string& member) {
  const std::string pieces =
      R"([{"datasource":")" + member + R"(","value":"","valueExt":false,"formatType":0,"format":""}])";
  return R"(,"Format":)" + Json::Value(pieces).toStyledString() + R"(,"FormatType":1)";
}

kest::test::LfxFont Font(int32_t width = 10000) {
  kest::test::LfxFont font;
  font.height = 300;
  font.width = width;
  return font;
}

// A data grid at (100, 100), 40 mm wide, rows 5 mm high.
LfxRecord Grid(const std::string& columns, int32_t rowCount = 2, int32_t fit = 0, int32_t fontWidth = 10000) {
  return LfxRecord::Make(kDataGrid).Box(100, 100, 4000, 500).I32(24, fit).I32(28, rowCount).I32(32, 10)
      .Font(Font(fontWidth)).DataSource("rows").Tails({columns});
}

// Columns x with a dark pixel in row y.
std::vector<int> DarkColumns(const Bitmap& b, int y) {
  std::vector<int> xs;
  for (int x = 0; x < b.Width(); ++x)
    if (kest::gfx::testing::IsDark(b, x, y)) xs.push_back(x);
  return xs;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (kest::gfx::testing::IsDark(a, x, y) != kest::gfx::testing::IsDark(b, x, y)) return false;
  return true;
}

Bitmap Draw(orvane::DElement& e) { return kest::test::DrawElement(e, 500, 500, kZoom, false, kest::gfx::SmoothingMode::None); }

TEST(DrawingDataTable, ColumnsShareTheWidthByWeight) {
  kest::test::ElementReader read;
  auto grid = read.As<DGrid>(Grid("[" + Column("", "", "", 1) + "," + Column("", "", "", 3) + "]"));
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->columns.size(), 2u);
  // Between two row lines: the left edge, the two columns' right edges.
  EXPECT_EQ(DarkColumns(Draw(*grid), 10 + 25), (std::vector<int>{10, 110, 410}));

  // Weights adding up to 0: only the top and the left line.
  auto none = read.As<DGrid>(Grid("[" + Column("A", "x", "", 0) + "]"));
  const Bitmap b = Draw(*none);
  EXPECT_EQ(kest::test::InkBounds(b), (Rect{10, 10, 400, 150}));
  EXPECT_EQ(DarkColumns(b, 10 + 25), (std::vector<int>{10}));
}

TEST(DrawingDataTable, RowsFollowTheCountOrTheBoundRows) {
  kest::test::ElementReader read;
  const std::string columns = "[" + Column("Name", "", "name", 1) + "]";
  auto grid = read.As<DGrid>(Grid(columns, 5, 1));
  ASSERT_TRUE(grid->SetData(R"([{"name":"a"},{"name":"b"}])", Json::Value(), nullptr));
  // Fitted: the header and two rows.
  EXPECT_EQ(kest::test::InkBounds(Draw(*grid)).height, 3 * 50 + 1);
  grid->fitRowsToData = 0;
  EXPECT_EQ(kest::test::InkBounds(Draw(*grid)).height, 6 * 50 + 1);
  // Without the header the first row starts at the top, and the bounds are a row shorter.
  orvane::DRect withHeader, without;
  grid->GetBounds(withHeader);
  grid->hideHeader = 1;
  grid->GetBounds(without);
  EXPECT_EQ(withHeader.Height() - without.Height(), 500);
  // Data that is not a row list is refused; fitted, it shows no rows.
  grid->fitRowsToData = 1;
  EXPECT_FALSE(grid->SetData(R"({"name":"a"})", Json::Value(), nullptr));
  EXPECT_EQ(grid->DataRows(), 0);
  EXPECT_FALSE(grid->SetData("", Json::Value(), nullptr));
  EXPECT_FALSE(grid->SetData("[", Json::Value(), nullptr));
}

TEST(DrawingDataTable, HostileRowCountsAreBoundedAsOnThePrintSide) {
  kest::test::ElementReader read;
  auto grid = read.As<DGrid>(Grid("[" + Column("", "", "", 1) + "]", INT32_MAX));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->DataRows(), orvane::kMaxGridLines);
  EXPECT_GT(kest::test::InkBounds(Draw(*grid)).height, 0);
}

TEST(DrawingDataTable, CellsShowMembersFormatsAndRowVariables) {
  kest::test::ElementReader read;
  // Evaluated by the format versus looked up as a member: the same texts.
  const auto drawnColumn = [&](const std::string& column, const std::string& rows, int32_t count = 3) {
    auto grid = read.As<DGrid>(Grid("[" + column + "]", count));
    grid->hideHeader = 1;
    if (!rows.empty()) {
      EXPECT_TRUE(grid->SetData(rows, Json::Value(), nullptr));
    }
    return Draw(*grid);
  };
  const Bitmap numbered = drawnColumn(Column("", "", "", 1, MemberFormat("$表格行号$")),
                                      R"([{}, {"$表格行号$": 7}, {}])");
  const Bitmap expected = drawnColumn(Column("", "", "v", 1), R"([{"v":"1"},{"v":"7"},{"v":"3"}])");
  EXPECT_GT(kest::gfx::testing::CountDark(numbered), 3 * 80);
  EXPECT_TRUE(SamePixels(numbered, expected));
  // Without rows a format sees the row count, not columns times rows.
  const Bitmap total = drawnColumn(Column("", "", "", 1, MemberFormat("$表格总行数$")), "");
  EXPECT_TRUE(SamePixels(total, drawnColumn(Column("", "", "v", 1), R"([{"v":"3"},{"v":"3"},{"v":"3"}])")));
  // Without rows the value shows; with rows, rows beyond the data are empty.
  const Bitmap fixed = drawnColumn(Column("", "x", "", 1), "");
  EXPECT_TRUE(SamePixels(fixed, drawnColumn(Column("", "", "v", 1), R"([{"v":"x"},{"v":"x"},{"v":"x"}])")));
  EXPECT_TRUE(SamePixels(drawnColumn(Column("", "x", "", 1), "[{}]"),
                         drawnColumn(Column("", "", "v", 1), R"([{"v":"x"}])")));
}

TEST(DrawingDataTable, RootObjectAndKeptMembers) {
  kest::test::ElementReader read;
  auto grid = read.As<DGrid>(Grid("[" + Column("", "", "", 1, MemberFormat("$根对象$")) + "]").U8(4, 1));
  ASSERT_EQ(grid->addRootObject, 1);
  Json::Value record(Json::objectValue);
  record["x"] = 1;
  ASSERT_TRUE(grid->SetData(R"([{}, {"$根对象$": "own"}])", record, nullptr));
  const Json::Value& rows = grid->bound.Data();
  EXPECT_EQ(rows[0]["$表格行号$"].asUInt(), 1u);
  EXPECT_EQ(rows[1]["$表格总行数$"].asUInt(), 2u);
  EXPECT_EQ(rows[1]["$根对象$"].asString(), "own");
}

TEST(DrawingDataTable, ShrinkSqueezesLongTextsAndAFontWidthOfZeroIsUnscaled) {
  kest::test::ElementReader read;
  const auto inkOf = [&](int multiline, const std::string& text, int32_t fontWidth) {
    const std::string column =
        Column("", "", "v", 1, R"(,"Multiline":)" + std::to_string(multiline));
    auto grid = read.As<DGrid>(Grid("[" + column + "," + Column("", "", "", 3) + "]", 1, 0, fontWidth));
    grid->hideHeader = 1;
    grid->hideLines = 1;
    grid->SetData(R"([{"v":")" + text + R"("}])", Json::Value(), nullptr);
    return kest::test::InkBounds(Draw(*grid));
  };
  const std::string wide = "WWWWWWWWWWWWWWWWWWWW";
  const Rect squeezed = inkOf(-1, wide, 10000);
  EXPECT_GE(squeezed.x, 10);
  EXPECT_LE(squeezed.Right(), 10 + 100 + 1);
  EXPECT_GT(squeezed.width, 80);
  // On one line the same text runs over its column.
  EXPECT_GT(inkOf(0, wide, 10000).Right(), 10 + 150);
  // A short text stays as it is.
  EXPECT_EQ(inkOf(-1, "Wi", 10000), inkOf(0, "Wi", 10000));
  EXPECT_EQ(inkOf(0, "Wi", 0), inkOf(0, "Wi", 10000));
  EXPECT_EQ(inkOf(0, "Wi", -5), inkOf(0, "Wi", 10000));
}

std::string Header(const std::string& value, int shown, int border) {
  return R"({"Name":"n","Value":")" + value + R"(","Align":1,"Status":)" + std::to_string(shown) +
         R"(,"Border":)" + std::to_string(border) + "}";
}

std::string PanelColumn(const std::string& source, const std::string& extra = "") {
  return R"({"Name":")" + source + R"(","Alias":"","DataSource":")" + source + R"(","Align":0,"Weight":1)" + extra + "}";
}

// A panel at (0, 0), 60 mm x 60 mm with rules 0.2 mm thick (2 pixels).
LfxRecord Panel(const std::string& header, const std::string& rows, int thin = 0) {
  const std::string columns = "[" + PanelColumn("p") + "," + PanelColumn("c") + "," + PanelColumn("n") + "]";
  return LfxRecord::Make(kNutritionFacts).Box(0, 0, 6000, 6000).U8(2, thin).I32(24, 20).Font(Font())
      .Tails({header, columns, rows});
}

std::string SevenRows() {
  std::string rows = "[";
  for (int i = 0; i < 7; ++i)
    rows += std::string(i ? "," : "") + R"({"Project":"P)" + std::to_string(i) + R"(","Content":"1g","NRV":"2%"})";
  return rows + "]";
}

// Rows y across the whole panel (x = 1 .. W - 2 dark).
std::vector<int> FullRules(const Bitmap& b, int width) {
  std::vector<int> ys;
  for (int y = 0; y < b.Height(); ++y) {
    bool full = true;
    for (int x = 3; x < width - 3 && full; ++x) full = kest::gfx::testing::IsDark(b, x, y);
    if (full) ys.push_back(y);
  }
  return ys;
}

TEST(DrawingNutritionFacts, HeightSharedAmongTitleRowsAndFooter) {
  kest::test::ElementReader read;
  auto panel = read.As<DNutritionFacts>(Panel("[" + Header("T", 1, 1) + "," + Header("F", 1, 1) + "]", SevenRows()));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->columns.size(), 3u);
  // The design rows are the data: g = 16, t = 10, rh = 58, the rows 58.57 apart without rules.
  ASSERT_EQ(panel->bound.Data().size(), 7u);
  panel->title.text.clear();
  panel->footer.text.clear();
  for (auto& c : panel->columns) c.name.clear();
  const Bitmap thick = kest::test::DrawElement(*panel, 650, 650, kZoom, false, kest::gfx::SmoothingMode::None);
  // Frame at 0 (half of it outside), title rule at 58 + 4, column-title rule at 62 + 58 + 4, footer
  // rule at 600 - 58 - 4, frame at 600; the 2-pixel rules cover the pixel above their line too.
  EXPECT_EQ(FullRules(thick, 600), (std::vector<int>{0, 61, 62, 123, 124, 537, 538, 599, 600}));
  // Thin: a rule between every two data rows, rh = 60 and the rows (600 - 3 x 60) / 7 = 60 apart.
  panel->thinLines = true;
  const Bitmap thin = kest::test::DrawElement(*panel, 650, 650, kZoom, false, kest::gfx::SmoothingMode::None);
  EXPECT_EQ(FullRules(thin, 600).size(), 1u + 2u * (4 + 6));
}

TEST(DrawingNutritionFacts, HeaderJsonNeedsExactlyTwoObjectsAndTitleOutsideTheFrame) {
  kest::test::ElementReader read;
  auto panel = read.As<DNutritionFacts>(Panel("[" + Header("T", 1, 0) + "," + Header("F", 0, 1) + "]", "[]"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title.text, u"T");
  EXPECT_FALSE(panel->LoadHeader("[]", 2));
  const std::string three = "[" + Header("a", 1, 1) + "," + Header("b", 1, 1) + "," + Header("c", 1, 1) + "]";
  EXPECT_FALSE(panel->LoadHeader(three.data(), three.size()));
  EXPECT_EQ(panel->title.text, u"T");
  // No rows: the height is shared as if there were two besides the title, rh = (600 - 12) / 3 = 196.
  panel->title.text.clear();
  for (auto& c : panel->columns) c.name.clear();
  const Bitmap b = kest::test::DrawElement(*panel, 650, 650, kZoom, false, kest::gfx::SmoothingMode::None);
  // The title lies above the frame: the frame's top edge is its lower rule.
  const std::vector<int> rules = FullRules(b, 600);
  ASSERT_FALSE(rules.empty());
  EXPECT_EQ(rules.front(), 196 + 4 - 1);
}

TEST(DrawingNutritionFacts, RowOverridesFormatsAndFontScale) {
  kest::test::ElementReader read;
  auto panel = read.As<DNutritionFacts>(Panel("[" + Header("", 0, 1) + "," + Header("", 0, 1) + "]", "[]"));
  ASSERT_NE(panel, nullptr);
  for (auto& c : panel->columns) c.name.clear();
  const auto drawn = [&](const std::string& rows) {
    EXPECT_TRUE(panel->SetData(rows, Json::Value(), nullptr));
    return kest::test::DrawElement(*panel, 650, 650, kZoom, false, kest::gfx::SmoothingMode::None);
  };
  // A style of 1 makes the cell bold (more ink); 4 is ignored.
  const int plain = kest::gfx::testing::CountDark(drawn(R"([{"p":"Energy"}])"));
  EXPECT_GT(kest::gfx::testing::CountDark(drawn(R"([{"p":"Energy","p_fontstyle":1}])")), plain + 50);
  EXPECT_EQ(kest::gfx::testing::CountDark(drawn(R"([{"p":"Energy","p_fontstyle":4}])")), plain);
  // A column with a format never shows its member, even when the format gives nothing.
  panel->columns[0].format = u"not a format";
  panel->columns[0].formatKind = 1;
  EXPECT_LT(kest::gfx::testing::CountDark(drawn(R"([{"p":"Energy"}])")), plain - 50);
  // fontScale 30000 counts as 20000; 3-pixel rows still get 5-pixel text.
  panel->fontScale = 30000;
  const int capped = kest::gfx::testing::CountDark(drawn(R"([{"c":"Wide"}])"));
  panel->fontScale = 20000;
  EXPECT_EQ(kest::gfx::testing::CountDark(drawn(R"([{"c":"Wide"}])")), capped);
}

TEST(DrawingNutritionFacts, DefaultRowsNeedThreeColumnsAndInvalidJsonKeepsTheLayout) {
  kest::test::ElementReader read;
  auto panel = read.As<DNutritionFacts>(Panel("", SevenRows()));
  ASSERT_NE(panel, nullptr);
  // No header JSON: title and footer are shown (without text).
  EXPECT_EQ(panel->title.shown, 1);
  Json::Value rows(Json::arrayValue);
  ASSERT_TRUE(panel->BuildRowsJson(rows));
  EXPECT_EQ(rows[2]["p"].asString(), "P2");
  EXPECT_FALSE(panel->LoadColumns("{", 1));
  EXPECT_EQ(panel->columns.size(), 3u);
  const std::string two = "[" + PanelColumn("a") + "," + PanelColumn("b") + "]";
  EXPECT_TRUE(panel->LoadColumns(two.data(), two.size()));
  EXPECT_FALSE(panel->LoadColumns(two.data(), two.size()));
  EXPECT_EQ(panel->columns[0].titleAlignment, 1);
  Json::Value none(Json::arrayValue);
  EXPECT_FALSE(panel->BuildRowsJson(none));
  EXPECT_FALSE(panel->RebuildDefaultData());
}

}  // namespace
