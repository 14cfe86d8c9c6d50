// bench-deps: kest_engine kest_test_support
// Template + JSON record -> PPLE, CPCL and TSPL bytes of one label at 203 dpi: texts and the barcode go
// native where the language can, graphics otherwise.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "platform/gfx/graphics_init.h"
#include "tests/support/sample_label.h"

namespace {

const char* const kLanguages[] = {"PPLE", "CPCL", "CPCL-ZPRT", "TSPL", "TSPL-GP-3120TU"};

void BM_PrintCommandsLineLanguage(benchmark::State& state) {
  kest::gfx::InitGraphics();
  const char* language = kLanguages[state.range(0)];
  state.SetLabel(language);
  const std::vector<uint8_t> bytes = kest::test::SampleLabel().Language(language).Build();
  orvane::LFXContext context;
  if (context.LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), 203, 1) != 0) {
    state.SkipWithError("template does not load");
    return;
  }
  const std::string record = kest::test::SampleRecord();
  std::string out;
  for (auto _ : state) {
    if (context.PrintCommands(0, 1, record.data(), static_cast<int32_t>(record.size()), out) != 0) {
      state.SkipWithError("print failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["labels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_PrintCommandsLineLanguage)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->MinWarmUpTime(0.5);

}  // namespace

BENCHMARK_MAIN();
