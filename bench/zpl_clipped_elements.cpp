// bench-deps: kest_encoders
// Elements far larger than the label through the ZPL encoder: only the part on the label is rendered.
#include <benchmark/benchmark.h>

#include <string>

#include "label/encoders/zpl/zpl_encoder.h"
#include "label/page/k_paper.h"
#include "platform/gfx/graphics_init.h"

namespace {

using namespace orvane;

// 54 x 40 mm at 203 dpi.
void SetLabel(KPaper& paper) {
  paper.cellWidthDots = 432;
  paper.cellHeightDots = 320;
  paper.rows = paper.columns = 1;
}

// A filled box of 54 mm x 24 m, turned by state.range(0) degrees.
void BM_ZplHugeBox(benchmark::State& state) {
  kest::gfx::InitGraphics();
  KPaper paper;
  SetLabel(paper);
  ShapeValues box;
  box.anchor = {0, 0};
  box.width = 432;
  box.height = 191811;
  box.rotation = int32_t(state.range(0));
  box.strokeWidth = 4;
  box.fill = 0;
  for (auto _ : state) {
    ZPLEncoder encoder(paper, 1, 0);
    encoder.BeginLabel();
    encoder.EncodeBoxValues(box);
    std::string out;
    encoder.TakeOutput(out);
    benchmark::DoNotOptimize(out);
  }
}

BENCHMARK(BM_ZplHugeBox)->Arg(0)->Arg(90)->Arg(330)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
