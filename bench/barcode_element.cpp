// bench-deps: kest_label
// A Code 128 element at 203 dpi with its human-readable line: the symbol built, drawn on a label
// bitmap, and rendered into the bitmap the printer command encoders take.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "label/barcode/k_barcode.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/graphics_init.h"

namespace {

void PutInt32(std::vector<uint8_t>& record, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// 60 x 15 mm at (2 mm, 2 mm), module 2 dots, bars 10 mm high, 3 mm Arial text below, centred.
std::unique_ptr<orvane::KBarcode> MakeElement() {
  std::array<uint8_t, orvane::KBarcode::kPageRecordSize> page{};
  page[40] = 203;
  std::vector<uint8_t> record(orvane::KBarcode::kRecordSize, 0);
  record[0] = 1;
  record[8] = 2;
  record[9] = 2;
  PutInt32(record, 12, 200);
  PutInt32(record, 16, 200);
  PutInt32(record, 20, 6000);
  PutInt32(record, 24, 1500);
  PutInt32(record, 28, 2);
  PutInt32(record, 32, 1000);
  PutInt32(record, 56, -1);
  PutInt32(record, 68, 300);  // font height
  const char16_t face[] = u"Arial";
  for (size_t i = 0; face[i] != 0; ++i) record[68 + 28 + 2 * i] = static_cast<uint8_t>(face[i]);
  std::memcpy(record.data() + 160, "Code 128", 8);
  auto barcode = std::make_unique<orvane::KBarcode>(203, page.data(), page.size(), record.data(), record.size());
  barcode->text = u"KEST-2026-000417";
  return barcode;
}

void BM_BuildCode128Symbol(benchmark::State& state) {
  kest::gfx::InitGraphics();
  const auto barcode = MakeElement();
  for (auto _ : state) {
    BarcodeLib::BarcodePathEx path;
    benchmark::DoNotOptimize(barcode->BuildSymbol(path));
  }
}

void BM_DrawCode128Element(benchmark::State& state) {
  kest::gfx::InitGraphics();
  const auto barcode = MakeElement();
  kest::gfx::Bitmap label(640, 240);
  for (auto _ : state) {
    kest::gfx::Graphics graphics(label);
    barcode->Draw(true, graphics);
  }
}

void BM_CreateCode128Bitmap(benchmark::State& state) {
  kest::gfx::InitGraphics();
  const auto barcode = MakeElement();
  for (auto _ : state) {
    kest::gfx::Point offset;
    kest::gfx::Bitmap bitmap = barcode->CreateBitmap(offset);
    benchmark::DoNotOptimize(bitmap.Width());
  }
}

BENCHMARK(BM_BuildCode128Symbol);
BENCHMARK(BM_DrawCode128Element);
BENCHMARK(BM_CreateCode128Bitmap);

}  // namespace

BENCHMARK_MAIN();
