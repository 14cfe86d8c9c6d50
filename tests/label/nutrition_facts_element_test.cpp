// Nutrition-facts panels: the three texts, default rows and their JSON, the height shared out among
// title, column titles, data rows and footer, frame and separators, styles, bitmap and SVG.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/json/json_bytes.h"
#include "label/nutrition/k_nutrition_facts.h"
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
using orvane::KNutritionFacts;
namespace code = kest::test::lfx_code;

constexpr int32_t kDpi = 254;

const char kColumns[] =
    R"([{"Name":"Item","Alias":"","DataSource":"p","Align":0,"Weight":2},)"
    R"({"Name":"Per 100 g","Alias":"","DataSource":"c","Align":2,"Weight":1},)"
    R"({"Name":"NRV","Alias":"NRV%","DataSource":"n","Align":2,"Weight":1}])";
const char kRows[] =
    R"([{"Project":"Energy","Content":"1000 kJ","NRV":"12%"},)"
    R"({"Project":"Protein","Content":"3 g","NRV":"5%","StyleContent":1,"AlignNRV":0,"StyleNRV":-2},)"
    R"({"Project":"Fat","Content":"1 g"}])";

struct PanelFields {
  int32_t x = 10, y = 10, width = 400, height = 300;  // dots
  int32_t lineWidth = 0, cornerRadius = 0;
  uint8_t compact = 0, columnLines = 0;
  int32_t textSize = 0;
  int32_t fontWidth = 0;
  std::string header;
  std::string columns = kColumns;
  std::string rows = kRows;
};

std::unique_ptr<KNutritionFacts> MakePanel(const PanelFields& f) {
  kest::test::LfxFont font;
  font.width = f.fontWidth;
  const std::vector<uint8_t> bytes = LfxRecord::Make(code::kNutritionFacts)
                                         .U8(2, f.compact)
                                         .U8(3, f.columnLines)
                                         .Box(f.x * 10, f.y * 10, f.width * 10, f.height * 10)
                                         .I32(20, f.cornerRadius * 10)
                                         .I32(24, f.lineWidth * 10)
                                         .I32(196, f.textSize)
                                         .Font(font)
                                         .Bytes();
  auto panel = std::make_unique<KNutritionFacts>(kDpi, bytes.data(), bytes.size());
  if (!f.header.empty()) panel->LoadHeader(f.header.data(), f.header.size());
  panel->LoadColumns(f.columns.data(), f.columns.size());
  panel->LoadRows(f.rows.data(), f.rows.size());
  return panel;
}

// Dark pixels in a band of rows across the panel.
int InkInRows(const Bitmap& b, int top, int bottom, int left = 12, int right = 408) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += IsDark(b, x, y);
  return n;
}

// A copy with only rows top..bottom and columns left..right (all when right is -1) kept, the rest white.
Bitmap CellOnly(const Bitmap& b, int top, int bottom, int left = 0, int right = -1) {
  Bitmap out(b.Width(), b.Height());
  out.Fill(kest::gfx::kOpaqueWhite);
  if (right < 0) right = b.Width();
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) out.SetPixel(x, y, b.GetPixel(x, y));
  return out;
}

TEST(NutritionFacts, TextsLoadAndDefaultRowsBecomeJson) {
  PanelFields f;
  f.header = R"([{"Name":"t","Value":"Nutrition","Align":1,"Status":1,"Border":0,"Style":1},)"
             R"({"Name":"f","Value":"Footer","Align":"0","Status":1,"Border":1}])";
  const auto panel = MakePanel(f);
  EXPECT_EQ(panel->title.text, u"Nutrition");
  EXPECT_EQ(panel->title.style, 1);
  EXPECT_EQ(panel->footer.shown, 0);  // "Align" as a string: the footer stays reset
  ASSERT_EQ(panel->columns.size(), 3u);
  EXPECT_EQ(panel->columns[2].alias, u"NRV%");
  ASSERT_EQ(panel->defaultRows.size(), 2u);  // "Fat" lacks its NRV
  std::string json;
  ASSERT_TRUE(panel->GetRowsJson(json));
  Json::Value rows;
  ASSERT_TRUE(orvane::ParseJsonBytes(json.data(), json.size(), rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["p"].asString(), "Energy");
  EXPECT_EQ(rows[1]["c_fontstyle"].asInt(), 1);
  EXPECT_EQ(rows[1]["n_fontalign"].asInt(), 0);
  EXPECT_FALSE(rows[1].isMember("n_fontstyle"));  // a negative style keeps the default
  EXPECT_EQ(panel->rows.Count(), 2u);             // the default rows are the data after loading

  for (const char* header : {R"([{"Name":"t","Value":"x","Align":0,"Status":1,"Border":0}])",
                             R"([{},{},{}])"}) {
    f.header = header;
    EXPECT_EQ(MakePanel(f)->title.shown, 0) << header;
  }
  f.columns = R"([{"Name":"a","Alias":"","DataSource":"p","Align":0,"Weight":1},)"
              R"({"Name":"b","Alias":"","DataSource":"c","Align":0,"Weight":1}])";
  const auto two = MakePanel(f);
  EXPECT_FALSE(two->GetRowsJson(json));
  EXPECT_TRUE(two->rows.Data().isNull());
}

TEST(NutritionFacts, RowsShareTheHeightWithoutLines) {
  // H 300, no lines, no title or footer, 4 rows: five slots of 60; row j starts at y + 60 + 60 j.
  PanelFields f;
  const auto panel = MakePanel(f);
  FakeCellSource source;
  panel->SetData(R"([{"p":"A"},{"p":"B"},{"p":"C"},{"p":"D"}])", Json::Value(), &source);
  const Bitmap drawn = DrawOnWhite(*panel, 420, 320, false);
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_GT(InkInRows(drawn, 10 + 60 * slot + 5, 10 + 60 * slot + 55), 20) << slot;
    EXPECT_EQ(InkInRows(drawn, 10 + 60 * slot - 2, 10 + 60 * slot + 2), 0) << slot;  // between slots
  }
}

TEST(NutritionFacts, SpacedStyleFrameSeparatorsAndHeaders) {
  // H 300, lines of 2, title outside and footer inside, 3 rows: R 16, six slots of 47.
  PanelFields f;
  f.lineWidth = 2;
  f.columnLines = 1;
  f.header = R"([{"Name":"t","Value":"TITLE","Align":1,"Status":1,"Border":0},)"
             R"({"Name":"f","Value":"FOOT","Align":0,"Status":1,"Border":1}])";
  const auto panel = MakePanel(f);
  FakeCellSource source;
  panel->SetData(R"([{"p":"A"},{"p":"B"},{"p":"C"}])", Json::Value(), &source);
  const Bitmap drawn = DrawOnWhite(*panel, 420, 320, false);
  // The frame starts below the title (y + 47 + 4), the first separator one slot further.
  EXPECT_TRUE(IsDark(drawn, 200, 10 + 51));
  EXPECT_FALSE(IsDark(drawn, 30, 10 + 45));
  EXPECT_TRUE(IsDark(drawn, 300, 10 + 51 + 51));
  EXPECT_TRUE(IsDark(drawn, 200, 10 + 300 - 51));  // the line above the inner footer
  EXPECT_TRUE(IsDark(drawn, 210, 150));             // a column line at 10 + 200
  EXPECT_GT(InkInRows(drawn, 12, 58), 20);          // the title above the frame
  EXPECT_GT(InkInRows(drawn, 262, 306), 20);        // the footer inside it
  const QImage svg = kest::test::RenderSvg(*panel, 420, 320);
  ASSERT_FALSE(svg.isNull());
  EXPECT_LE(kest::test::DarkMismatch(drawn, svg), 0.3);
  std::string text;
  panel->WriteSvg(text);
  EXPECT_NE(text.find("<rect x=\"10\" y=\"61\" width=\"400\" height=\"249\""), std::string::npos) << text;
}

TEST(NutritionFacts, CornerRadiusIsCappedByTheRowHeight) {
  PanelFields f;
  f.lineWidth = 2;
  f.cornerRadius = 50;
  f.compact = 1;
  f.height = 200;  // 5 slots of 40 with four rows
  const char* four = R"([{"p":"A"},{"p":"B"},{"p":"C"},{"p":"D"}])";
  FakeCellSource source;
  const auto panel = MakePanel(f);
  panel->SetData(four, Json::Value(), &source);
  std::string text;
  panel->WriteSvg(text);
  EXPECT_NE(text.find("rx=\"20\" ry=\"20\""), std::string::npos) << text;
  f.cornerRadius = 0;
  const auto compact = MakePanel(f);
  compact->SetData(four, Json::Value(), &source);
  text.clear();
  compact->WriteSvg(text);
  EXPECT_EQ(text.find("rx="), std::string::npos);
  // Compact: a line between every data row.
  const Bitmap drawn = DrawOnWhite(*compact, 420, 320, false);
  EXPECT_TRUE(IsDark(drawn, 100, 10 + 40 + 40 + 40 + 1) || IsDark(drawn, 100, 10 + 40 + 40 + 40));
}

TEST(NutritionFacts, RowKeysStyleTheirCells) {
  PanelFields f;
  f.columns = R"([{"Name":"","Alias":"","DataSource":"p","Align":1,"Weight":1}])";
  const auto panel = MakePanel(f);
  FakeCellSource source;
  // The same text centred, then near-aligned by its row key.
  panel->SetData(R"([{"p":"I"},{"p":"I","p_fontalign":3}])", Json::Value(), &source);
  const Bitmap drawn = DrawOnWhite(*panel, 420, 320, false);
  const kest::gfx::Rect centred = kest::gfx::testing::DarkBounds(CellOnly(drawn, 110, 200));
  EXPECT_NEAR(centred.x + centred.width / 2.0, 210, 6);
  EXPECT_LT(kest::gfx::testing::DarkBounds(CellOnly(drawn, 210, 300)).x, 40);
}

TEST(NutritionFacts, BitmapNeedsColumnsAndSizeAndZeroTextWidthMeansNoScaling) {
  PanelFields f;
  f.width = 0;
  EXPECT_TRUE(PictureInBox(*MakePanel(f), 400, 300).IsNull());
  f.width = 400;
  f.columns = "[]";
  EXPECT_TRUE(PictureInBox(*MakePanel(f), 400, 300).IsNull());
  f.columns = kColumns;
  for (int32_t width : {0, -5000}) {
    f.fontWidth = width;
    const Bitmap b = PictureInBox(*MakePanel(f), 400, 300);
    ASSERT_FALSE(b.IsNull());
    EXPECT_GT(CountDark(b), 200) << width;  // texts neither vanish nor mirror out of the panel
    EXPECT_GT(CountDark(CellOnly(b, 0, 100, 0, 200)), 50) << width;  // the first column title
  }
}

}  // namespace
