// bench-deps: kest_label kest_barcode kest_platform
// A 2D symbol element holding a 100-byte QR Code at 203 dpi: build and fill the symbol into the
// encoders' bitmap, with and without a logo, and its drawing on a label bitmap.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/text/text_convert.h"
#include "label/barcode/k_barcode_2d.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/graphics_init.h"
#include "platform/gfx/image_codec.h"

namespace {

constexpr int32_t kDpi = 203;

std::u16string HundredCharacters() {
  std::u16string value = u"https://label.example.com/item?id=20261221&lot=A7-标签";
  while (value.size() < 94) value.push_back(static_cast<char16_t>(u'0' + value.size() % 10));
  return value;  // 100 bytes of UTF-8
}

void PutI32(std::vector<uint8_t>& record, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A QR element at (2 mm, 2 mm) with 4-dot modules, level M; textBelow adds a short display text
// under it (the 100-character value itself would make a line wider than the label).
std::unique_ptr<orvane::KBarcode2D> MakeElement(bool textBelow) {
  std::vector<uint8_t> page(196, 0);
  PutI32(page, 40, kDpi);
  std::vector<uint8_t> record(orvane::KBarcode2D::kRecordSize, 0);
  record[0] = 1;
  record[6] = textBelow ? 2 : 0;
  record[7] = 2;
  PutI32(record, 12, 200);
  PutI32(record, 16, 200);
  PutI32(record, 20, 3000);
  PutI32(record, 24, 3000);
  PutI32(record, 32, 4);
  PutI32(record, 36, 4);
  PutI32(record, 52, -1);
  PutI32(record, 60, 1);
  PutI32(record, 68, -1);
  PutI32(record, 72, 300);  // font height, 0.01 mm
  const std::u16string face = u"Arial";
  for (size_t i = 0; i < face.size(); ++i) record[72 + 28 + 2 * i] = static_cast<uint8_t>(face[i]);
  const std::string name = "QR Code";
  for (size_t i = 0; i < name.size(); ++i) record[164 + i] = static_cast<uint8_t>(name[i]);
  auto element = std::make_unique<orvane::KBarcode2D>(kDpi, page.data(), page.size(), record.data(), record.size());
  element->text = HundredCharacters();
  if (textBelow) element->displayText = u"LOT A7-20261221";
  return element;
}

void AddLogo(orvane::KBarcode2D& element) {
  kest::gfx::Bitmap picture(64, 64, kest::gfx::PixelFormat::Rgb24);
  picture.Fill(0xFFCC2200u);
  std::string png;
  kest::gfx::EncodeImage(picture, "image/png", png);
  element.LoadLogo(reinterpret_cast<const uint8_t*>(png.data()), png.size());
}

void BitmapFor(benchmark::State& state, bool textBelow, bool logo) {
  kest::gfx::InitGraphics();
  const auto element = MakeElement(textBelow);
  if (logo) AddLogo(*element);
  for (auto _ : state) {
    kest::gfx::Point offset;
    kest::gfx::Bitmap bitmap = element->CreateBitmap(offset);
    benchmark::DoNotOptimize(bitmap.Row(0));
  }
}

void BM_QrElementBitmap100Bytes(benchmark::State& state) { BitmapFor(state, false, false); }
void BM_QrElementBitmap100BytesWithText(benchmark::State& state) { BitmapFor(state, true, false); }
void BM_QrElementBitmap100BytesWithLogo(benchmark::State& state) { BitmapFor(state, false, true); }

void BM_QrElementDraw100Bytes(benchmark::State& state) {
  kest::gfx::InitGraphics();
  const auto element = MakeElement(false);
  kest::gfx::Bitmap label(400, 400, kest::gfx::PixelFormat::Rgb24);
  for (auto _ : state) {
    label.Fill(kest::gfx::kOpaqueWhite);
    kest::gfx::Graphics graphics(label);
    element->Draw(true, graphics);
    benchmark::DoNotOptimize(label.Row(0));
  }
}

BENCHMARK(BM_QrElementBitmap100Bytes);
BENCHMARK(BM_QrElementBitmap100BytesWithText);
BENCHMARK(BM_QrElementBitmap100BytesWithLogo);
BENCHMARK(BM_QrElementDraw100Bytes);

}  // namespace

BENCHMARK_MAIN();
