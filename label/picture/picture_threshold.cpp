#include "label/picture/picture_threshold.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/geometry.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;

namespace {

uint8_t OverWhite(uint8_t channel, uint8_t alpha) {
  return static_cast<uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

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

namespace {

// Luminances of one row of width pixels into out; neighbours of the same colour (most pixels of a
// label) reuse the value just computed.
void LuminanceOfRow(const uint8_t* row, int width, PixelFormat format, uint8_t* out) {
  switch (format) {
    case PixelFormat::Rgb24:
    case PixelFormat::Argb32: {
      const bool alpha = format == PixelFormat::Argb32;
      uint32_t last = 0;
      uint8_t lastLuminance = 0;
      bool known = false;
      for (int x = 0; x < width; ++x) {
        uint32_t word;
        std::memcpy(&word, row + 4 * x, sizeof word);
        if (!known || word != last) {
          const uint8_t* p = row + 4 * x;
          lastLuminance = alpha ? static_cast<uint8_t>(kest::gfx::Luminance(OverWhite(p[2], p[3]), OverWhite(p[1], p[3]),
                                                                            OverWhite(p[0], p[3])))
                                : static_cast<uint8_t>(kest::gfx::Luminance(p[2], p[1], p[0]));
          last = word;
          known = true;
        }
        out[x] = lastLuminance;
      }
      break;
    }
    case PixelFormat::Mono1:
      for (int x = 0; x < width; ++x) out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
      break;
  }
}

}  // namespace

void ReadLuminanceRow(const Bitmap& bitmap, int y, std::vector<uint8_t>& out) {
  out.clear();
  const uint8_t* row = bitmap.Row(y);
  if (row == nullptr) return;
  out.resize(static_cast<size_t>(bitmap.Width()));
  LuminanceOfRow(row, bitmap.Width(), bitmap.Format(), out.data());
}

int ComputeAutoThreshold(const Bitmap& bitmap) {
  Histogram h = MakeHistogram();
  std::vector<uint8_t> row;
  for (int y = 0; y < bitmap.Height(); ++y) {
    ReadLuminanceRow(bitmap, y, row);
    for (uint8_t l : row) ++h[l];
  }
  return ThresholdOf(h);
}

Bitmap ThresholdToMono(const Bitmap& source, bool blackIsOne) {
  if (source.IsNull()) return {};
  const int width = source.Width(), height = source.Height();
  std::vector<uint8_t> luminance(static_cast<size_t>(width) * static_cast<size_t>(height));
  Histogram h = MakeHistogram();
  for (int y = 0; y < height; ++y) {
    uint8_t* row = luminance.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    LuminanceOfRow(source.Row(y), width, source.Format(), row);
    for (int x = 0; x < width; ++x) ++h[row[x]];
  }
  const int threshold = ThresholdOf(h);
  Bitmap mono(width, height, PixelFormat::Mono1);
  if (mono.IsNull()) return {};
  const uint8_t background = blackIsOne ? 0x00 : 0xFF;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = luminance.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    uint8_t* bits = mono.Row(y);
    std::memset(bits, background, static_cast<size_t>(mono.Stride()));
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
