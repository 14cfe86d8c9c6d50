#include "label/picture/picture_threshold.h"

#include <algorithm>
#include <cstring>

#include "label/picture/luminance_rows.h"
#include "platform/gfx/geometry.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;

namespace {

void SmoothHistogram(Histogram& h) {
  // In place and in increasing order, as the threshold depends on it: lower entries are already smoothed.
  for (int i = 0; i < 256; ++i) {
    int64_t sum = 0;
    for (int j = i - 2; j <= i + 2; ++j) sum += h[std::clamp(j, 0, 255)];
    const double s = static_cast<double>(static_cast<float>(sum));
    h[i] = static_cast<int32_t>(s / 5.0 + 0.5);
  }
}

int OtsuThreshold(const Histogram& h) {
  double n = 0;
  double total = 0;
  for (int k = 0; k < 256; ++k) {
    n += h[k];
    total += static_cast<double>(k) * h[k];
  }
  double w0 = 0;
  double s0 = 0;
  double best = -1.0;
  int threshold = 1;
  for (int k = 0; k < 256; ++k) {
    w0 += h[k];
    s0 += static_cast<double>(k) * h[k];
    if (w0 == 0) continue;
    if (w0 == n) break;
    const double d = s0 / w0 - (total - s0) / (n - w0);
    const double sigma = (n - w0) * w0 * d * d;
    if (sigma > best) {
      best = sigma;
      threshold = k;
    }
  }
  return threshold;
}

// The automatic threshold of a luminance histogram.
int ThresholdOf(Histogram h) {
  SmoothHistogram(h);
  return OtsuThreshold(h);
}

}  // namespace

Histogram MakeHistogram() {
  Histogram h;
  h.fill(0);
  return h;
}

void ReadLuminanceRow(const Bitmap& bitmap, int y, std::vector<uint8_t>& out) {
  out.clear();
  const uint8_t* row = bitmap.Row(y);
  if (row == nullptr) return;
  out.resize(static_cast<size_t>(bitmap.Width()));
  LuminanceOfRow(row, bitmap.Width(), bitmap.Format(), out.data());
}

int ComputeAutoThreshold(const Bitmap& bitmap) {
  Histogram h = MakeHistogram();
  LuminanceRows(bitmap).AddTo(h);
  return ThresholdOf(h);
}

Bitmap ThresholdToMono(const Bitmap& source, bool blackIsOne) {
  if (source.IsNull()) return {};
  const LuminanceRows luminance(source);
  Histogram h = MakeHistogram();
  luminance.AddTo(h);
  const int threshold = ThresholdOf(h);
  const int width = luminance.Width();
  Bitmap mono(width, luminance.Height(), PixelFormat::Mono1);
  if (mono.IsNull()) return {};
  const auto stride = static_cast<size_t>(mono.Stride());
  const uint8_t background = blackIsOne ? 0x00 : 0xFF;
  for (int y = 0; y < luminance.Height(); ++y) {
    uint8_t* bits = mono.Row(y);
    if (luminance.RepeatsAbove(y)) {
      std::memcpy(bits, mono.Row(y - 1), stride);
      continue;
    }
    std::memset(bits, background, stride);
    const uint8_t* row = luminance.Row(y);
    for (int x0 = 0; x0 < width; x0 += 8) {
      uint8_t dark = 0;
      const int n = std::min(8, width - x0);
      for (int i = 0; i < n; ++i)
        if (row[x0 + i] < threshold) dark |= static_cast<uint8_t>(0x80 >> i);
      bits[x0 / 8] = blackIsOne ? dark : static_cast<uint8_t>(~dark);
    }
  }
  return mono;
}

void BinarizeBitmap(Bitmap& bitmap, int threshold) {
  if (bitmap.IsNull()) return;
  if (threshold <= 0 || threshold > 254) threshold = ComputeAutoThreshold(bitmap);
  std::vector<uint8_t> row;
  for (int y = 0; y < bitmap.Height(); ++y) {
    ReadLuminanceRow(bitmap, y, row);
    for (int x = 0; x < static_cast<int>(row.size()); ++x)
      bitmap.SetPixel(x, y, row[x] < threshold ? kest::gfx::kOpaqueBlack : kest::gfx::kOpaqueWhite);
  }
}

}  // namespace orvane
