// bench-deps: kest_engine kest_test_support
// Records -> files through the FILE ports: one PNG or JPEG file per record, and PDF pages, at 203 and 300 dpi.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/ports/image_port.h"
#include "engine/ports/pdf_port.h"
#include "platform/gfx/graphics_init.h"
#include "tests/support/sample_label.h"
#include "tests/support/temp_dir.h"

namespace {

// LoadTemplate reports success as 0, which becomes true here.
bool LoadSample(orvane::LFXContext& context, int32_t dpi) {
  const std::vector<uint8_t> bytes = kest::test::SampleLabel().Build();
  return context.LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), dpi, 1) == 0;
}

// Works on the ports' common base, so images and PDF pages are measured by the same loop. The port
// must already be open. The first failed write ends the run with an error and no rate is reported.
void WriteRecords(benchmark::State& state, orvane::PrintParams& port, orvane::LFXContext& context) {
  const std::string record = kest::test::SampleRecord();
  for (auto _ : state) {
    if (port.Write(context, record.data(), static_cast<int32_t>(record.size()), 1) != 0) {
      state.SkipWithError("write failed");
      return;
    }
  }
  // Each iteration writes one record, so iterations over time is the record rate: 1000 iterations
  // in 2 seconds show as 500.
  state.counters["records/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ImageFiles(benchmark::State& state) {
  kest::gfx::InitGraphics();
  // Declared before the context and the port, so it is destroyed after both and the folder
  // outlasts them.
  kest::test::TempDir dir;
  orvane::LFXContext context;
  if (!LoadSample(context, static_cast<int32_t>(state.range(0)))) return state.SkipWithError("template does not load");
  orvane::ParamImage port;
  // Copies the path unit by unit without decoding it, which suits a path of plain ASCII
  // characters.
  port.folder = std::u16string(dir.path().begin(), dir.path().end());
  port.saveType = static_cast<int32_t>(state.range(1));
  // Loading and opening happen ahead of the loop and stay out of the measured time.
  if (port.Open(context) != 0) return state.SkipWithError("open failed");
  WriteRecords(state, port, context);
}
// dpi, save type (1 PNG, 2 JPEG)
BENCHMARK(BM_ImageFiles)->Args({203, 1})->Args({300, 1})->Args({203, 2})->Unit(benchmark::kMicrosecond);

void BM_PdfPages(benchmark::State& state) {
  kest::gfx::InitGraphics();
  kest::test::TempDir dir;
  orvane::LFXContext context;
  if (!LoadSample(context, static_cast<int32_t>(state.range(0)))) return state.SkipWithError("template does not load");
  orvane::ParamFile port;
  port.folder = std::u16string(dir.path().begin(), dir.path().end());
  if (port.Open(context) != 0) return state.SkipWithError("open failed");
  WriteRecords(state, port, context);
  // Closing comes after the timed loop, so its cost is not in the rate. It also runs when a write
  // failed, because WriteRecords returns normally then.
  port.Close(context);
}
BENCHMARK(BM_PdfPages)->Arg(203)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
