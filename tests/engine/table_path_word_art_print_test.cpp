// Tables, paths and word art from template bytes to ZPL and to the label bitmap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "label/path/k_path.h"
#include "label/table/k_table.h"
#include "label/word_art/k_word_art.h"
#include "platform/gfx/bitmap.h"
#include "tests/engine/print_test_helpers.h"

namespace {

using kest::gfx::Bitmap;
using kest::test::LfxRecord;
using kest::test::LfxTemplate;
namespace code = kest::test::lfx_code;

bool Dark(const Bitmap& b, int x, int y) { return kest::gfx::Luminance(b.GetPixel(x, y)) < 128; }

int DarkIn(const Bitmap& b, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += Dark(b, x, y);
  return n;
}

// At 254 dpi on a 400 x 300-dot label: a 2 x 2 table at (10, 10) of 60 x 30 cells, a filled square
// path in (200, 20, 80 x 80) and word art in (20, 150, 300 x 100).
LfxTemplate ThreeKinds() {
  LfxTemplate t;
  t.Cell(4000, 3000).Language("ZPL");
  t.Add(LfxRecord::Make(code::kTable).Box(100, 100, 0, 0).I32(24, 20).Table({300, 300}, {600, 600},
                                                                              std::vector<kest::test::LfxTableCell>(4)));
  t.Add(LfxRecord::Make(code::kPath).Box(2000, 200, 800, 800).I32(24, 0).Points(
      {{0, 0, 0}, {1, 1, 0}, {1, 1, 1}, {0x81, 0, 1}}));
  kest::test::LfxFont font;
  font.height = 400;
  t.Add(LfxRecord::Make(code::kWordArt).I32(4, 4).Box(200, 1500, 3000, 1000).Font(font).Tails({"BULGE"}));
  return t;
}

TEST(TablePathWordArtPrint, LoadedFromTheTemplate) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, ThreeKinds());
  ASSERT_EQ(context.elements.size(), 3u);
  const auto* table = dynamic_cast<const orvane::KTable*>(context.elements[0].get());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowHeightsDots, (std::vector<int32_t>{30, 30}));
  EXPECT_EQ(table->cells.size(), 4u);
  const auto* path = dynamic_cast<const orvane::KPath*>(context.elements[1].get());
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->points.size(), 4u);
  const auto* art = dynamic_cast<const orvane::KWordArt*>(context.elements[2].get());
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->text, u"BULGE");
  EXPECT_EQ(art->font.height, 40);
}

TEST(TablePathWordArtPrint, PrintsAsZplLinesAndGraphics) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, ThreeKinds());
  std::string out;
  ASSERT_EQ(kest::test::Print(context, "{}", out), 0) << std::string(context.message.begin(), context.message.end());
  // The table's frame and its two inner rulings.
  EXPECT_NE(out.find("^FO10,9^GB120,0,2^FS"), std::string::npos) << out;
  EXPECT_NE(out.find("^FO69,10^GB0,30,2^FS"), std::string::npos) << out;  // one ruling per cell
  EXPECT_NE(out.find("^FO70,39^GB60,0,2^FS"), std::string::npos) << out;
  // The path and the word art are graphics of their drawings: the path's at its box, less a dot of
  // room for the smoothed edges.
  EXPECT_NE(out.find("^FO199,19^"), std::string::npos) << out;
  size_t downloads = 0;
  for (size_t at = out.find("~DGR:"); at != std::string::npos; at = out.find("~DGR:", at + 1)) ++downloads;
  EXPECT_EQ(downloads, 2u);
}

TEST(TablePathWordArtPrint, DrawsIntoTheLabelBitmap) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, ThreeKinds());
  Bitmap label;
  ASSERT_EQ(context.RenderRecordBitmap(0, "{}", 2, label), 0);
  ASSERT_EQ(label.Width(), 400);
  EXPECT_TRUE(Dark(label, 40, 10));   // the table's top
  EXPECT_TRUE(Dark(label, 70, 25));   // its inner vertical
  EXPECT_FALSE(Dark(label, 40, 25));  // inside a cell
  EXPECT_GT(DarkIn(label, 202, 22, 278, 98), 76 * 76 - 10);  // the path's square
  EXPECT_GT(DarkIn(label, 20, 150, 320, 250), 500);            // the word art
  EXPECT_EQ(DarkIn(label, 330, 150, 400, 300), 0);
}

}  // namespace
