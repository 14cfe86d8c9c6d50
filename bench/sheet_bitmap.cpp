// bench-deps: kest_engine kest_test_support
// Template + JSON record -> sheet bitmap: one label, and a 2 x 2 sheet of four records, at 203 and 300 dpi.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics_init.h"
#include "tests/support/sample_label.h"

namespace {

// Everything up to the loop is set up once and stays outside the timing; an iteration is one call
// to RenderSheetBitmap into the same bitmap. Callers choose the grid, and the registered Arg
// arrives as state.range(0), the resolution.
void RenderSheets(benchmark::State& state, int32_t rows, int32_t columns) {
  kest::gfx::InitGraphics();
  kest::test::LfxTemplate t = kest::test::SampleLabel();
  t.Sheet(rows, columns).Gaps(200, 200);
  const std::vector<uint8_t> bytes = t.Build();
  orvane::LFXContext context;
  if (context.LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), static_cast<int32_t>(state.range(0)),
                           1) != 0) {
    state.SkipWithError("template does not load");
    return;
  }
  // One cell takes a bare record, several take a JSON array: a 1 x 2 grid yields "[" + record +
  // "," + record + "]". The rows * columns > 1 tests below keep the loop and the closing bracket
  // away from the bare record.
  std::string data = rows * columns == 1 ? kest::test::SampleRecord() : "[";
  for (int32_t i = 0; rows * columns > 1 && i < rows * columns; ++i)
    data += (i ? "," : "") + kest::test::SampleRecord();
  if (rows * columns > 1) data += "]";
  kest::gfx::Bitmap sheet;
  for (auto _ : state) {
    if (context.RenderSheetBitmap(1, 0, 0, 0, 0, data.data(), static_cast<int32_t>(data.size()), sheet) != 0) {
      state.SkipWithError("render failed");
      return;
    }
    // Using a pointer into the result keeps the optimiser from dropping the rendering as unused
    // work.
    benchmark::DoNotOptimize(sheet.Row(0));
  }
  state.counters["sheets/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Widening the width first makes the product a double, so a large sheet cannot overflow int.
  state.counters["pixels"] = static_cast<double>(sheet.Width()) * sheet.Height();
}

void BM_SheetBitmapOneLabel(benchmark::State& state) { RenderSheets(state, 1, 1); }
void BM_SheetBitmapFourLabels(benchmark::State& state) { RenderSheets(state, 2, 2); }
BENCHMARK(BM_SheetBitmapOneLabel)->Arg(203)->Arg(300)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.5);
void BM_SheetBitmapTwoLabels(benchmark::State& state) { RenderSheets(state, 1, 2); }
BENCHMARK(BM_SheetBitmapTwoLabels)->Arg(203)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.5);
BENCHMARK(BM_SheetBitmapFourLabels)->Arg(203)->Arg(300)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.5);

}  // namespace

BENCHMARK_MAIN();
