// bench-deps: kest_platform
#include <benchmark/benchmark.h>

#include "platform/gfx/font_family.h"
#include "platform/gfx/graphics_init.h"
#include "platform/gfx/path.h"
#include "platform/gfx/string_format.h"

namespace {

using namespace kest::gfx;

// Outline of a two-line text at em 24 px, as a text element lays it out.
void BM_OutlineTwoLines(benchmark::State& state) {
  InitGraphics();
  const FontFamily family(u"Arial");
  StringFormat format;
  format.SetAlignment(StringAlignment::Center);
  for (auto _ : state) {
    Path path(FillMode::Winding);
    path.AddString(u"Batch 2026-12-21 No. 000417\n净含量 500 g  生产日期", family, 0, 24.0f, {0, 0, 400, 200}, format);
    benchmark::DoNotOptimize(path.PointCount());
  }
}
BENCHMARK(BM_OutlineTwoLines);

}  // namespace

BENCHMARK_MAIN();
