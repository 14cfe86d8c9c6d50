// bench-deps: kest_engine kest_test_support
// The hostile templates and records of tests/support/hostile_labels (single elements, whole print
// calls, and the labels and records that once took too much memory): time of one print call to ZPL and
// to a bitmap, and the peak resident memory of its calls beyond what the process held before them (run
// one case per process, with --benchmark_filter: memory an earlier case freed stays resident).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/context/lfx_context.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics_init.h"
#include "tests/support/hostile_labels.h"
#include "tests/support/peak_allocation.h"

namespace {

void RunCase(benchmark::State& state, const kest::test::HostileCase& hostile, bool bitmap) {
  kest::gfx::InitGraphics();
  orvane::LFXContext context;
  if (context.LoadTemplate(hostile.label.data(), static_cast<int32_t>(hostile.label.size()), 203, 1) != 0) {
    state.SkipWithError("template does not load");
    return;
  }
  int32_t status = 0;
  const kest::test::PeakAllocation peak;
  for (auto _ : state) {
    if (bitmap) {
      kest::gfx::Bitmap out;
      status = context.RenderRecordBitmap(0, hostile.record.data(), static_cast<int32_t>(hostile.record.size()), out);
    } else {
      std::string out;
      status = context.PrintCommands(0, 1, hostile.record.data(), static_cast<int32_t>(hostile.record.size()), out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["status"] = status;
  state.counters["call_peak_MiB"] = static_cast<double>(peak.PeakBytes()) / (1 << 20);
}

const bool kRegistered = [] {
  static const std::vector<kest::test::HostileCase> cases = [] {
    std::vector<kest::test::HostileCase> all = kest::test::HostileCases();
    for (kest::test::HostileCase& hostile : kest::test::CallBudgetCases()) all.push_back(std::move(hostile));
    for (kest::test::HostileCase& hostile : kest::test::MemoryCases()) all.push_back(std::move(hostile));
    return all;
  }();
  for (const kest::test::HostileCase& hostile : cases) {
    for (const bool bitmap : {false, true}) {
      benchmark::RegisterBenchmark((hostile.name + (bitmap ? "/bitmap" : "/zpl")).c_str(),
                                   [&hostile, bitmap](benchmark::State& state) { RunCase(state, hostile, bitmap); })
          ->Iterations(3)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
