// bench-deps: kest_engine kest_test_support
// Template + JSON record -> printer bytes of one label: ZPL at 203 and 300 dpi, the other languages at 203.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "platform/gfx/graphics_init.h"
#include "tests/support/sample_label.h"

namespace {

// Shared body of the benchmarks below: the language comes from the registration and the dpi from
// the benchmark's argument. Loading happens once, outside the loop, so only printing is timed.
void PrintLabels(benchmark::State& state, const char* language) {
  kest::gfx::InitGraphics();
  kest::test::LfxTemplate label = kest::test::SampleLabel();
  // Has to precede Build, whose bytes are what the context loads.
  label.Language(language);
  const std::vector<uint8_t> bytes = label.Build();
  orvane::LFXContext context;
  if (context.LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), static_cast<int32_t>(state.range(0)),
                           1) != 0) {
    state.SkipWithError("template does not load");
    return;
  }
  const std::string record = kest::test::SampleRecord();
  std::string out;
  for (auto _ : state) {
    if (context.PrintCommands(0, 1, record.data(), static_cast<int32_t>(record.size()), out) != 0) {
      // SkipWithError does not leave the loop by itself, hence the return.
      state.SkipWithError("print failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["labels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Size of the output left by the last iteration, reported as a plain number and not divided by
  // time like labels/s.
  state.counters["bytes"] = static_cast<double>(out.size());
  state.counters["elements"] = static_cast<double>(context.elements.size());
}

void BM_PrintCommandsZpl(benchmark::State& state) { PrintLabels(state, "ZPL"); }
// The warm-up runs for at least half a second before measuring, so first-use costs weigh less on
// the result.
BENCHMARK(BM_PrintCommandsZpl)->Arg(203)->Arg(300)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.5);

// The graphic languages and the sheet pictures.
BENCHMARK_CAPTURE(PrintLabels, Ipl, "IPL")->Arg(203)->Unit(benchmark::kMicrosecond);
// The second macro argument only names the case, as in PrintLabels/Sbpl/203; the string after it
// is passed as language.
BENCHMARK_CAPTURE(PrintLabels, Sbpl, "SBPL")->Arg(203)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PrintLabels, Ppla, "PPLA")->Arg(203)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PrintLabels, Pplb, "PPLB")->Arg(203)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PrintLabels, Dp, "DP")->Arg(203)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PrintLabels, Esc, "ESC")->Arg(203)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
