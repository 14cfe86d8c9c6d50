// Paths, word art, grids, nutrition panels and tables print as the label bitmap shows them: each
// template is printed in a graphic-route language, read back by that language's reader and compared
// dot for dot with the label bitmap turned by the page rotation.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/context/lfx_context.h"
#include "platform/gfx/bitmap.h"
#include "tests/engine/drawn_element_records.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/label_job_readers.h"
#include "tests/support/zpl_label_print.h"

namespace {

using encoders_test::Dots;
using kest::test::LfxPathPoint;
using kest::test::LfxRecord;
namespace code = kest::test::lfx_code;

// At 254 dpi one dot is 0.1 mm: record lengths are ten times the dots.
constexpr int kLabelWidth = 400, kLabelHeight = 300;

struct Case {
  const char* name;
  LfxRecord element;
  const char* data = "{}";
  bool blank = false;  // the label shows nothing of the element
};

LfxRecord Path(int x, int y, int w, int h, int rotation, int32_t fill, const std::vector<LfxPathPoint>& points) {
  return kest::test::PathRecord(x * 10, y * 10, w * 10, h * 10, rotation, fill, points);
}

// Word art in the box (40, 40)-(360, 200).
LfxRecord WordArt(int32_t layout) { return kest::test::WordArtRecord(layout, 400, 400, 3200, 1600, "KESTREL"); }

// A data grid at (50, 60), three columns, lines of lineWidth dots.
LfxRecord DataGrid(int width, int lineWidth) { return kest::test::DataGridRecord(500, 600, width * 10, lineWidth * 10); }

// A 2 x 2 table whose rulings are 0.04 mm: under one dot.
LfxRecord ThinTable() {
  return LfxRecord::Make(code::kTable).Box(600, 500, 0, 0).I32(24, 4).Table({800, 800}, {1200, 1200},
                                                                            std::vector<kest::test::LfxTableCell>(4));
}

std::vector<Case> Cases() {
  return {
      {"path turned 90 about its box's centre", Path(120, 80, 160, 100, 90, 0, kest::test::EllFigure())},
      {"path whose figure reaches past its box", Path(40, 40, 160, 80, 0, 0,
                                                      {{0, 50, 50}, {1, 150, 50}, {1, 150, 150}, {0x81, 50, 150}})},
      {"path without fill", Path(40, 40, 200, 100, 0, -1, kest::test::EllFigure()), "{}", true},
      {"word art on an ellipse", WordArt(1)},
      {"word art on an arch", WordArt(6)},
      {"word art in a dip", WordArt(7)},
      {"outlined word art turned 30 about its corner", WordArt(0).Rotation(30).U8(1, 1).I32(36, 30)},
      {"data grid with thick lines", DataGrid(300, 6), kest::test::kGridRows},
      {"data grid whose columns round past its width", DataGrid(302, 2), kest::test::kGridRows},
      {"text grid with thick lines", kest::test::TextGridRecord(600, 500, 2800, 1800, 60), kest::test::kGridRows},
      {"nutrition panel with thick lines", kest::test::NutritionPanelRecord(400, 400, 3200, 2200, 60), kest::test::kGridRows},
      {"table with rulings under one dot", ThinTable()},
  };
}

struct Language {
  const char* name;
  // The printed label of a job whose label is width x height dots.
  std::function<Dots(const std::string& job, int width, int height)> read;
};

std::vector<Language> Languages() {
  return {
      {"ZPL", [](const std::string& job, int w, int h) {
         const encoders_test::PrintedLabel printed = encoders_test::PrintZpl(job, w, h);
         Dots d = printed.dots;
         d.ok = printed.ok;
         return d;
       }},
      {"IPL", [](const std::string& job, int, int) { return encoders_test::DotsOf(kest::test::ReadIplJob(job).label); }},
      {"PPLB", [](const std::string& job, int, int) { return encoders_test::DotsOf(kest::test::ReadPplbJob(job).label); }},
  };
}

class DrawnElementsPrint : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DrawnElementsPrint, PrintedLabelIsTheLabelBitmap) {
  const Language language = Languages()[size_t(std::get<0>(GetParam()))];
  const int rotation = std::get<1>(GetParam());
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string(c.name) + ", " + language.name + ", page " + std::to_string(rotation));
    kest::test::LfxTemplate t;
    t.Cell(kLabelWidth * 10, kLabelHeight * 10).Language(language.name).Rotation(rotation);
    t.Add(c.element);
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);

    kest::gfx::Bitmap label;
    ASSERT_EQ(context.RenderRecordBitmap(0, c.data, int32_t(std::string(c.data).size()), label), 0);
    const Dots drawn = encoders_test::TurnedSheet(label, rotation);
    std::string job;
    ASSERT_EQ(kest::test::Print(context, c.data, job), 0);
    const Dots printed = language.read(job, drawn.width, drawn.height);
    ASSERT_TRUE(printed.ok);
    ASSERT_EQ(printed.width, drawn.width);
    ASSERT_EQ(printed.height, drawn.height);
    // Smoothed edges may fall a dot apart; every shape is the same.
    const int dark = encoders_test::DarkDots(drawn);
    EXPECT_EQ(dark == 0, c.blank);
    EXPECT_LE(encoders_test::UnmatchedDots(drawn, printed, 1), 4 + dark / 100) << "of " << dark;
  }
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndPageRotations, DrawnElementsPrint,
                         testing::Combine(testing::Range(0, 3), testing::Values(0, 90, 180, 270)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(Languages()[size_t(std::get<0>(info.param))].name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
