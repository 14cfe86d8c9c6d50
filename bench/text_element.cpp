// bench-deps: kest_label
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "label/text/k_label.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/graphics_init.h"

namespace {

constexpr int32_t kDpi = 203;

// Writes the least significant byte first whatever the host's byte order: 5000 is 0x1388 and is
// stored as 88 13 00 00.
void PutInt32(std::vector<uint8_t>& record, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A 50 x 12 mm box, centred, 3.5 mm Arial: the usual two-line product text.
std::unique_ptr<orvane::KLabel> TypicalText() {
  // Zero filling matters: fields not written below stay 0.
  std::vector<uint8_t> record(orvane::KLabel::kRecordSize, 0);
  record[0] = 1;
  PutInt32(record, 12, 200);
  PutInt32(record, 16, 300);
  // Lengths are in hundredths of a millimetre, so 5000 x 1200 is the 50 x 12 mm box and 350
  // further down the 3.5 mm text.
  PutInt32(record, 20, 5000);
  PutInt32(record, 24, 1200);
  PutInt32(record, 36, -1);
  PutInt32(record, 40, 1);
  PutInt32(record, 44, 1);
  PutInt32(record, 56, 350);
  PutInt32(record, 72, 400);
  const char16_t face[] = u"Arial";
  // Stores two bytes per character, low byte first. The high byte is left at the zero already
  // there, so this works only for face names below U+0100.
  for (size_t i = 0; face[i] != 0; ++i) record[56 + 28 + 2 * i] = static_cast<uint8_t>(face[i]);
  auto label = std::make_unique<orvane::KLabel>(kDpi, record.data(), record.size());
  label->SetTemplateTexts(u"Batch 2026-12-21 No. 000417\n净含量 500 g  生产日期", u"");
  return label;
}

void BM_TextElementDraw(benchmark::State& state) {
  kest::gfx::InitGraphics();
  const auto label = TypicalText();
  kest::gfx::Bitmap page(800, 400);
  kest::gfx::Graphics graphics(page);
  // The page is not cleared between iterations, so the time is that of Draw alone.
  for (auto _ : state) label->Draw(true, graphics);
}
BENCHMARK(BM_TextElementDraw);

void BM_TextElementBitmap(benchmark::State& state) {
  kest::gfx::InitGraphics();
  const auto label = TypicalText();
  for (auto _ : state) {
    // The picture lives for one iteration, which puts its creation and release inside the measured
    // time.
    kest::gfx::Bitmap picture = label->CreateBitmap();
    benchmark::DoNotOptimize(picture.Width());
  }
}
BENCHMARK(BM_TextElementBitmap);

void BM_TextElementSvg(benchmark::State& state) {
  kest::gfx::InitGraphics();
  const auto label = TypicalText();
  for (auto _ : state) {
    // A fresh string each time keeps the output from piling up across iterations; its growth is
    // part of the cost.
    std::string svg;
    label->WriteSvg(svg);
    benchmark::DoNotOptimize(svg.size());
  }
}
BENCHMARK(BM_TextElementSvg);

}  // namespace

BENCHMARK_MAIN();
