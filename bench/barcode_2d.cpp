// bench-deps: kest_barcode
// Encoding of a 100-byte value as a QR Code and as a PDF417 symbol.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "barcode/pdf417/pdf417_encoder.h"
#include "barcode/qr/qr_encoder.h"

namespace {

// The fixed part is 50 ASCII bytes plus two characters of three bytes each, 56 in all. The loop
// adds 44 digits, each its own position modulo 10, starting with 6 and ending with 9.
std::string HundredBytes() {
  std::string value = "https://label.example.com/item?id=20261221&lot=A7-";
  value += "\xE6\xA0\x87\xE7\xAD\xBE";  // 标签
  while (value.size() < 100) value.push_back(static_cast<char>('0' + value.size() % 10));
  return value;
}

// A new encoder is allocated on the heap in each iteration, so its construction and release are
// timed together with the encoding.
void BM_QrEncode100Bytes(benchmark::State& state) {
  const std::string value = HundredBytes();
  for (auto _ : state) {
    auto encoder = std::make_unique<BarcodeLib::QrEncoder>();
    const bool ok = encoder->Encode(BarcodeLib::kQrLevelM, 0, true, -1, value.c_str());
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(encoder->matrix[0][0]);
  }
}
BENCHMARK(BM_QrEncode100Bytes);

// The value is built before the loop and outlives each encoder, which keeps the pointer from
// c_str() valid during Encode.
void BM_Pdf417Encode100Bytes(benchmark::State& state) {
  const std::string value = HundredBytes();
  for (auto _ : state) {
    BarcodeLib::Pdf417Encoder encoder;
    encoder.text = value.c_str();
    encoder.options = BarcodeLib::kPdf417Invert;
    const bool ok = encoder.Encode();
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(encoder.bitMatrix.data());
  }
}
BENCHMARK(BM_Pdf417Encode100Bytes);

}  // namespace

BENCHMARK_MAIN();
