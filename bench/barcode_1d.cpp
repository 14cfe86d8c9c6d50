// bench-deps: kest_barcode
#include <benchmark/benchmark.h>

#include "barcode/oned/code128_encoder.h"
#include "barcode/oned/ean_upc_encoder.h"

namespace {

// The pattern and segment buffers outlive the iterations, so their capacity can be reused. The
// copy of the text and the encoder's construction are part of the measured time.
template <typename Encoder>
void EncodeOnce(benchmark::State& state, const std::u16string& value) {
  std::u16string pattern;
  std::vector<int> segments;
  for (auto _ : state) {
    std::u16string text = value;
    segments.clear();
    Encoder encoder;
    encoder.Encode(text, pattern, segments, true);
    benchmark::DoNotOptimize(pattern.data());
  }
}

void BM_Code128TwentyChars(benchmark::State& state) {
  EncodeOnce<BarcodeLib::Code128Encoder>(state, u"KEST-2026-000123ab45");
}
BENCHMARK(BM_Code128TwentyChars);

// Twelve digits: the thirteenth of an EAN-13 is the check digit.
void BM_Ean13(benchmark::State& state) { EncodeOnce<BarcodeLib::EAN13Encoder>(state, u"400638133393"); }
BENCHMARK(BM_Ean13);

}  // namespace

BENCHMARK_MAIN();
