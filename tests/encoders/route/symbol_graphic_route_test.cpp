// Symbols handed to the graphic route in 1 bit: every language writes the graphic it writes for the
// symbol's 24-bit reference picture, turned by the element and the page, and cut to the label.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "label/encoders/base/element_values.h"
#include "label/encoders/cpcl/cpcl_encoder.h"
#include "label/encoders/ppl/pplb_encoder.h"
#include "label/encoders/render/bitmap_convert.h"
#include "label/encoders/sbpl/sbpl_encoder.h"
#include "label/encoders/tspl/tspl_encoder.h"
#include "label/encoders/zpl/zpl_encoder.h"
#include "label/page/k_paper.h"
#include "tests/support/symbol_elements.h"

namespace {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;
using kest::gfx::Point;
using orvane::GraphicRouteEncoder;
using orvane::KPaper;

struct Language {
  const char* name;
  std::function<std::unique_ptr<GraphicRouteEncoder>(const KPaper&)> make;
};

const Language kLanguages[] = {
    {"ZPL", [](const KPaper& p) { return std::make_unique<orvane::ZPLEncoder>(p, 1, 0); }},
    {"PPLB", [](const KPaper& p) { return std::make_unique<orvane::PPLBEncoder>(p, 1, 0); }},
    {"CPCL", [](const KPaper& p) { return std::make_unique<orvane::CPCLEncoder>(p, 1, 0); }},
    {"TSPL", [](const KPaper& p) { return std::make_unique<orvane::TSPLEncoder>(p, 1, 0); }},
    {"SBPL", [](const KPaper& p) { return std::make_unique<orvane::SBPLEncoder>(p, 1, 0); }},
};

// A 400 x 300-dot label, or one of no size, which nothing is cut to.
void SetUpPaper(KPaper& paper, int32_t pageRotation, bool sized) {
  paper.cellWidthDots = sized ? 400 : 0;
  paper.cellHeightDots = sized ? 300 : 0;
  paper.rows = paper.columns = 1;
  paper.rotation = pageRotation;
}

// The whole job with one element written by encode.
std::string Job(const Language& language, const KPaper& paper,
                const std::function<void(GraphicRouteEncoder&)>& encode) {
  const std::unique_ptr<GraphicRouteEncoder> encoder = language.make(paper);
  encoder->BeginLabel();
  encode(*encoder);
  encoder->EndLabel();
  std::string out;
  encoder->TakeOutput(out);
  return out;
}

// The job of the symbol's 24-bit reference picture, placed as the element places its own bitmap.
template <typename Element>
std::string ReferenceJob(const Language& language, const KPaper& paper, const Element& element) {
  return Job(language, paper, [&](GraphicRouteEncoder& encoder) {
    orvane::ElementBitmap reference;
    Point offset;
    reference.bitmap = kest::test::PathRoute(element, offset, {});
    ASSERT_FALSE(reference.bitmap.IsNull());
    reference.anchor = {element.xDots + offset.x, element.yDots + offset.y};
    reference.rotation = element.rotation;
    encoder.EncodeElementBitmap(std::move(reference));
  });
}

struct Placement {
  const char* name;
  int32_t x, y;
  bool turnedShows;  // some of the symbol lands on the label when it is turned about its anchor
};

const Placement kPlacements[] = {{"middle", 200, 150, true},
                                 {"over the far edges", 330, 250, true},
                                 {"turned over the near edges", 20, 15, true},
                                 {"before the near edges", -25, -12, false}};

TEST(SymbolGraphicRouteTest, OneBitSymbolsWriteTheReferenceGraphic) {
  const auto linear = kest::test::MakeLinear(u"Code 128", u"KEST-0417");
  linear->graphicOnly = 1;
  linear->quietZone = 6;
  const auto matrix = kest::test::MakeMatrix(u"QR Code", u"https://label.example.com/item?id=0417");
  matrix->graphicOnly = 1;
  for (const Language& language : kLanguages) {
    for (const auto& [page, sized] : {std::pair{0, true}, std::pair{90, true}, std::pair{0, false}}) {
      KPaper paper;
      SetUpPaper(paper, page, sized);
      const std::string empty = Job(language, paper, [](GraphicRouteEncoder&) {});
      for (int32_t turn : {0, 90, 180, 270}) {
        for (const Placement& at : kPlacements) {
          SCOPED_TRACE(testing::Message() << language.name << (sized ? "" : ", label of no size") << ", page "
                                          << page << ", turned " << turn << ", " << at.name);
          linear->rotation = matrix->rotation = turn;
          linear->xDots = matrix->xDots = at.x;
          linear->yDots = matrix->yDots = at.y;
          const std::string bars = Job(language, paper, [&](GraphicRouteEncoder& e) { e.EncodeBarcode(*linear); });
          // Without a label to cut to, a graphic whose corner lands before the origin may be refused.
          const bool shows = sized ? turn == 0 || at.turnedShows : turn == 0 && at.x >= 0 && at.y >= 0;
          const bool mayShow = !sized && !shows;
          if (!mayShow) {
            EXPECT_EQ(bars.size() > empty.size() + 40, shows);
          }
          EXPECT_EQ(bars, ReferenceJob(language, paper, *linear));
          const std::string modules =
              Job(language, paper, [&](GraphicRouteEncoder& e) { e.EncodeBarcode2D(*matrix); });
          if (!mayShow) {
            EXPECT_EQ(modules.size() > empty.size() + 40, shows);
          }
          EXPECT_EQ(modules, ReferenceJob(language, paper, *matrix));
        }
      }
    }
  }
}

}  // namespace
