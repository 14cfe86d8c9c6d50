// bench-deps: kest_encoders
#include <benchmark/benchmark.h>

#include "label/encoders/graphics/graphic_emitters.h"
#include "platform/gfx/graphics_init.h"

namespace {

using namespace orvane;

// A label-sized picture with stripes and blocks, as a rendered barcode or text leaves it.
kest::gfx::Bitmap Picture(int width, int height) {
  // Columns 0 to 2 are black, 3 to 5 are left as they are, and so on across the width. Below the
  // middle the left third is solid black, so rows hold both short and long runs.
  kest::gfx::Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((x / 3) % 2 == 0 || (y > height / 2 && x < width / 3)) b.SetPixel(x, y, kest::gfx::kOpaqueBlack);
  return b;
}

// Takes the width and height from the benchmark's two arguments. The source is cloned for each
// call so that every iteration starts from the same picture; the cloning counts towards the time.
void Family(benchmark::State& state, GraphicFamily family, int angle) {
  kest::gfx::InitGraphics();
  const kest::gfx::Bitmap source = Picture(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    GraphicOutput out;
    kest::gfx::Point position;
    benchmark::DoNotOptimize(BitmapGraphic(family, source.Clone(), angle, &position, out));
  }
}

void BM_ZplGraphic(benchmark::State& state) { Family(state, GraphicFamily::Zpl, 0); }
void BM_ZplGraphicTurned(benchmark::State& state) { Family(state, GraphicFamily::Zpl, 90); }
void BM_IplGraphic(benchmark::State& state) { Family(state, GraphicFamily::Ipl, 0); }
void BM_PplGraphic(benchmark::State& state) { Family(state, GraphicFamily::Ppl, 0); }

// The second size has ten times the pixels of the first, 480000 against 48000, which shows how the
// cost grows with area.
BENCHMARK(BM_ZplGraphic)->Args({400, 120})->Args({800, 600});
BENCHMARK(BM_ZplGraphicTurned)->Args({400, 120});
BENCHMARK(BM_IplGraphic)->Args({400, 120});
BENCHMARK(BM_PplGraphic)->Args({400, 120});

}  // namespace

BENCHMARK_MAIN();
