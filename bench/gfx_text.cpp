// bench-deps: kest_platform
#include <benchmark/benchmark.h>

#include <string_view>

#include "platform/gfx/font_family.h"
#include "platform/gfx/graphics_init.h"
#include "platform/gfx/path.h"
#include "platform/gfx/string_format.h"

namespace {

using namespace kest::gfx;

// Outlines text at em 24 px in a 400 x 200 box, as a text element lays it out.
void Outline(benchmark::State& state, std::u16string_view face, std::u16string_view text, StringAlignment align) {
  // Graphics, family and format are set up once, leaving the layout and outlining of the text as
  // the measured work.
  InitGraphics();
  const FontFamily family(face);
  StringFormat format;
  format.SetAlignment(align);
  for (auto _ : state) {
    // A path gathers what is added to it, so reusing one would make it grow with every iteration.
    Path path(FillMode::Winding);
    path.AddString(text, family, 0, 24.0f, {0, 0, 400, 200}, format);
    benchmark::DoNotOptimize(path.PointCount());
  }
}

// Mixes Latin and Chinese characters within one text while asking for a Latin face; the next two
// cases keep to one main script each.
void BM_OutlineTwoLines(benchmark::State& state) {
  Outline(state, u"Arial", u"Batch 2026-12-21 No. 000417\n净含量 500 g  生产日期", StringAlignment::Center);
}
void BM_OutlineLatin(benchmark::State& state) {
  Outline(state, u"Arial", u"Batch 2026-12-21\nNo. 000417", StringAlignment::Near);
}
void BM_OutlineChinese(benchmark::State& state) {
  Outline(state, u"黑体", u"净含量 500 g\n生产日期", StringAlignment::Near);
}
BENCHMARK(BM_OutlineTwoLines);
BENCHMARK(BM_OutlineLatin);
BENCHMARK(BM_OutlineChinese);

}  // namespace

BENCHMARK_MAIN();
