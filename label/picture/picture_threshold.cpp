#include "label/picture/picture_threshold.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "label/picture/luminance_rows.h"
#include "label/picture/mono_bits.h"
#include "platform/gfx/geometry.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;

namespace {

// The window sum at float precision (exact up to 2^24), divided by 5 and rounded half up: (s + 2) / 5
// on whole numbers.
int32_t SmoothedEntry(int64_t sum) {
  if (sum >= 0 && sum <= (int64_t{1} << 24)) return static_cast<int32_t>((static_cast<uint32_t>(sum) + 2) / 5);
  return static_cast<int32_t>((static_cast<int64_t>(static_cast<float>(sum)) + 2) / 5);
}

// SmoothHistogram of a histogram without negative entries whose total is at most 2^24 / 5: no entry,
// smoothed or not, exceeds the total (a smoothed entry is at most the greatest of its window), so every
// window sum lies in [0, 2^24], and an empty window's entry is 0 already: each entry is (s + 2) / 5 of
// its window without a test.
void SmoothSmallHistogram(Histogram& h) {
  const auto clamped = [&h](int i) { return static_cast<uint32_t>(h[std::clamp(i, 0, 255)]); };
  for (int i = 0; i < 2; ++i) {
    const uint32_t sum = clamped(i - 2) + clamped(i - 1) + clamped(i) + clamped(i + 1) + clamped(i + 2);
    h[i] = static_cast<int32_t>((sum + 2) / 5);
  }
  // Two entries a step: with x the window sum of entry i plus 2 and y that of entry i + 1 less entry
  // i, plus 2, entry i is x / 5 and entry i + 1 is (x / 5 + y) / 5 = (x + 5 y) / 25 (whole numbers
  // divided down), so the second need not wait for the first. x + 5 y is at most 25 times the total
  // plus 12, below 2^32.
  uint32_t before2 = static_cast<uint32_t>(h[0]), before1 = static_cast<uint32_t>(h[1]);
  for (int i = 2; i < 254; i += 2) {
    const auto at = [&h](int j) { return static_cast<uint32_t>(h[j]); };
    const uint32_t shared = at(i + 1) + at(i + 2);
    const uint32_t x = before2 + before1 + at(i) + shared + 2;
    const uint32_t y = before1 + shared + at(i + 3) + 2;
    const uint32_t first = x / 5, second = (x + 5 * y) / 25;
    h[i] = static_cast<int32_t>(first);
    h[i + 1] = static_cast<int32_t>(second);
    before2 = first;
    before1 = second;
  }
  for (int i = 254; i < 256; ++i) {
    const uint32_t sum = clamped(i - 2) + clamped(i - 1) + clamped(i) + clamped(i + 1) + clamped(i + 2);
    h[i] = static_cast<int32_t>((sum + 2) / 5);
  }
}

void SmoothHistogram(Histogram& h) {
  int64_t total = 0;
  int32_t least = 0;
  for (const int32_t count : h) {
    total += count;
    least = std::min(least, count);
  }
  if (least >= 0 && 5 * total <= (int64_t{1} << 24)) {
    SmoothSmallHistogram(h);
    return;
  }
  // In place and in increasing order, as the threshold depends on it: lower entries are already smoothed.
  // An entry whose window is empty stays 0. The window is clamped to the histogram at its ends.
  const auto clampedWindow = [&h](int i) {
    int64_t sum = 0;
    for (int j = i - 2; j <= i + 2; ++j) sum += h[std::clamp(j, 0, 255)];
    return sum;
  };
  const auto smooth = [&h](int i, int64_t sum) {
    if (sum != 0) h[i] = SmoothedEntry(sum);
  };
  for (int i = 0; i < 2; ++i) smooth(i, clampedWindow(i));
  // The two entries before i, already smoothed, kept at hand.
  int64_t before2 = h[0], before1 = h[1];
  for (int i = 2; i < 254; ++i) {
    const int64_t sum = before1 + (before2 + h[i] + h[i + 1] + h[i + 2]);
    const int32_t smoothed = sum != 0 ? SmoothedEntry(sum) : h[i];
    h[i] = smoothed;
    before2 = before1;
    before1 = smoothed;
  }
  for (int i = 254; i < 256; ++i) smooth(i, clampedWindow(i));
}

int OtsuThreshold(const Histogram& h) {
  // Counts and their sums are whole numbers far below 2^53: the same in doubles however they are
  // added up, and added up in integers. From the last entry that holds pixels on, all of them lie at
  // or below it.
  int end = 255;
  while (end >= 0 && h[end] == 0) --end;
  // The pixels at and below each entry, then the variance between the classes there, apart so that
  // the divisions go side by side. An empty entry repeats the variance of the entry before it, which
  // never wins again; below the first entry that holds pixels the variance is not a number and never
  // wins either.
  std::array<double, 256> w0, s0, sigma;
  int64_t below = 0, belowWeighted = 0;
  for (int k = 0; k < end; ++k) {
    below += h[k];
    belowWeighted += int64_t{k} * h[k];
    w0[k] = static_cast<double>(below);
    s0[k] = static_cast<double>(belowWeighted);
  }
  // All of them: those below the last entry and the last entry's.
  const int last = std::max(end, 0);
  const auto n = static_cast<double>(below + h[last]);
  const auto total = static_cast<double>(belowWeighted + int64_t{last} * h[last]);
  for (int k = 0; k < end; ++k) {
    const double d = s0[k] / w0[k] - (total - s0[k]) / (n - w0[k]);
    sigma[k] = (n - w0[k]) * w0[k] * d * d;
  }
  // The first entry of the greatest variance: the greatest found in four runs side by side (a variance
  // that is not a number never counts), then the first entry that has it.
  std::array<double, 4> greatest = {-1.0, -1.0, -1.0, -1.0};
  int k = 0;
  for (; k + 4 <= end; k += 4)
    for (int lane = 0; lane < 4; ++lane)
      greatest[lane] = sigma[k + lane] > greatest[lane] ? sigma[k + lane] : greatest[lane];
  for (; k < end; ++k) greatest[0] = sigma[k] > greatest[0] ? sigma[k] : greatest[0];
  const double best = std::max(std::max(greatest[0], greatest[1]), std::max(greatest[2], greatest[3]));
  if (best < 0) return 1;
  k = 0;
  while (sigma[k] != best) ++k;
  return k;
}

// One row of bits, bytes of them (at least the width's): a pixel is dark below the threshold; dark is
// scratch of width rounded up to 8, its padding 0.
void PackDarkRow(const uint8_t* luminance, int width, int threshold, bool blackIsOne, uint8_t* dark, uint8_t* bits,
                 size_t bytes) {
  const auto below = static_cast<uint8_t>(threshold);  // 0..255
  for (int x = 0; x < width; ++x) dark[x] = luminance[x] < below ? 1 : 0;
  const size_t used = (static_cast<size_t>(width) + 7) / 8;
  const uint8_t flip = blackIsOne ? 0x00 : 0xFF;
  for (size_t i = 0; i < used; ++i) bits[i] = PackEightFlags(dark + 8 * i) ^ flip;
  std::memset(bits + used, flip, bytes - used);
}

}  // namespace

int AutoThreshold(Histogram counts) {
  SmoothHistogram(counts);
  return OtsuThreshold(counts);
}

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

int ComputeAutoThreshold(const Bitmap& bitmap) { return AutoThreshold(LuminanceRows(bitmap).Counts()); }

void WriteThresholdRows(const LuminanceRows& luminance, int threshold, bool blackIsOne, Bitmap& mono,
                        kest::gfx::Point at) {
  const int width = luminance.Width();
  const int rows = std::min(luminance.Height(), mono.Height() - at.y);
  const bool toTheEdge = at.x + width == mono.Width();
  if (mono.Format() != PixelFormat::Mono1 || at.x < 0 || at.x % 8 != 0 || at.y < 0 || rows <= 0 ||
      (!toTheEdge && (width % 8 != 0 || at.x + width > mono.Width())))
    return;
  const auto first = static_cast<size_t>(at.x / 8);
  // A part that ends inside the rows ends on a whole byte; one that reaches the edge pads the row.
  const size_t bytes = toTheEdge ? static_cast<size_t>(mono.Stride()) - first : static_cast<size_t>(width) / 8;
  std::vector<uint8_t> dark(static_cast<size_t>(width + 7) / 8 * 8, 0);  // padding stays background
  for (int y = 0; y < rows; ++y) {
    uint8_t* bits = mono.Row(at.y + y) + first;
    if (luminance.RepeatsAbove(y)) {
      std::memcpy(bits, mono.Row(at.y + y - 1) + first, bytes);
      continue;
    }
    PackDarkRow(luminance.Row(y), width, threshold, blackIsOne, dark.data(), bits, bytes);
  }
}

Bitmap ThresholdToMono(const Bitmap& source, bool blackIsOne) {
  if (source.IsNull()) return {};
  const LuminanceRows luminance(source);
  Bitmap mono(luminance.Width(), luminance.Height(), PixelFormat::Mono1);
  if (mono.IsNull()) return {};
  WriteThresholdRows(luminance, AutoThreshold(luminance.Counts()), blackIsOne, mono, {0, 0});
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
