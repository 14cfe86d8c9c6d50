// bench-deps: kest_encoders
#include "label/encoders/dp/prbuf_image.h"
#include "label/encoders/esc/esc_raster.h"

#include <benchmark/benchmark.h>

#include <string>

#include "platform/gfx/graphics_init.h"

namespace {

using namespace orvane;

// A sheet of labels with bars and blocks, as the sheet renderer leaves it.
kest::gfx::Bitmap Sheet(int width, int height) {
  kest::gfx::Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (((x / 3) % 2 == 0 && (y / 100) % 2 == 0) || (y % 300 > 200 && x % 400 < 150))
        b.SetPixel(x, y, kest::gfx::kOpaqueBlack);
  return b;
}

template <typename Encode>
void Raster(benchmark::State& state, Encode encode) {
  kest::gfx::InitGraphics();
  const kest::gfx::Bitmap sheet = Sheet(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    std::string out;
    benchmark::DoNotOptimize(encode(sheet.Clone(), int32_t(state.range(2)), out));
  }
}

void BM_EscPosRaster(benchmark::State& state) { Raster(state, EncodeEscPosRaster); }
void BM_EscBitImage(benchmark::State& state) { Raster(state, EncodeEscBitImage); }
void BM_PrbufRaster(benchmark::State& state) {
  Raster(state, [](kest::gfx::Bitmap sheet, int32_t rotation, std::string& out) {
    kest::gfx::Point point;
    return EncodePrbufRaster(std::move(sheet), rotation, out, point);
  });
}

// A 100 x 150 mm sheet at 203 dpi, and two columns of it at 300 dpi, unturned and turned.
BENCHMARK(BM_EscPosRaster)->Args({800, 1200, 0})->Args({2360, 1770, 90});
BENCHMARK(BM_EscBitImage)->Args({800, 1200, 0});
BENCHMARK(BM_PrbufRaster)->Args({800, 1200, 0})->Args({2360, 1770, 90});

}  // namespace

BENCHMARK_MAIN();
