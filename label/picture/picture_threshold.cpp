#include "label/picture/picture_threshold.h"

#include <algorithm>
#include <array>
#include <bit>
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

// For each entry of a smoothed histogram, its pixels and those below it and the sum of their
// luminances: whole numbers of magnitude below 2^48.
struct ClassSums {
  alignas(32) std::array<int64_t, 256> below;
  alignas(32) std::array<int64_t, 256> belowWeighted;
};

// Adds up the class sums entry by entry in increasing order.
class ClassSumsBuilder {
 public:
  explicit ClassSumsBuilder(ClassSums& sums) : sums_(sums) {}
  void Add(int i, int64_t entry) {
    below_ += entry;
    belowWeighted_ += i * entry;
    sums_.below[i] = below_;
    sums_.belowWeighted[i] = belowWeighted_;
  }

 private:
  ClassSums& sums_;
  int64_t below_ = 0, belowWeighted_ = 0;
};

// The smoothing is in place and in increasing order, as the threshold depends on it: entry i's window
// holds the smoothed entries below it and is clamped to the histogram at its ends.

// The class sums of in smoothed, a histogram without negative entries whose total is at most 2^24 / 5.
// No entry, smoothed or not, exceeds the total (a smoothed entry is at most the greatest of its
// window), so every window sum lies in [0, 2^24], and an empty window's entry is 0 already: each entry
// is (s + 2) / 5 of its window without a test.
void SmoothSmallHistogram(const Histogram& in, ClassSums& sums) {
  ClassSumsBuilder classes(sums);
  const auto at = [&in](int j) { return static_cast<uint32_t>(in[j]); };
  uint32_t before2 = (3 * at(0) + at(1) + at(2) + 2) / 5;
  uint32_t before1 = (2 * before2 + at(1) + at(2) + at(3) + 2) / 5;
  classes.Add(0, before2);
  classes.Add(1, before1);
  // Two entries a step: with x the window sum of entry i plus 2 and y that of entry i + 1 less entry
  // i, plus 2, entry i is x / 5 and entry i + 1 is (x / 5 + y) / 5 = (x + 5 y) / 25 (whole numbers
  // divided down), so the second need not wait for the first. x + 5 y is at most 25 times the total
  // plus 12, below 2^32. Three steps a turn of the loop, 42 turns.
#pragma GCC unroll 3
  for (int i = 2; i < 254; i += 2) {
    const uint32_t shared = at(i + 1) + at(i + 2);
    const uint32_t x = before2 + before1 + at(i) + shared + 2;
    const uint32_t y = before1 + shared + at(i + 3) + 2;
    before2 = x / 5;
    before1 = (x + 5 * y) / 25;
    classes.Add(i, before2);
    classes.Add(i + 1, before1);
  }
  const uint32_t last2 = (before2 + before1 + at(254) + 2 * at(255) + 2) / 5;
  classes.Add(254, last2);
  classes.Add(255, (before1 + last2 + 3 * at(255) + 2) / 5);
}

// Entry i's window with the entries below i taken from out, the smoothed ones, and the others from in.
int64_t ClampedWindow(const Histogram& in, const Histogram& out, int i) {
  int64_t sum = 0;
  for (int j = i - 2; j <= i + 2; ++j) {
    const int at = std::clamp(j, 0, 255);
    sum += at < i ? out[at] : in[at];
  }
  return sum;
}

// The class sums of in smoothed, any histogram: an entry whose window sums to 0 keeps its count.
void SmoothAnyHistogram(const Histogram& in, ClassSums& sums) {
  Histogram out;
  const auto smooth = [&](int i, int64_t sum) { out[i] = sum != 0 ? SmoothedEntry(sum) : in[i]; };
  for (int i = 0; i < 2; ++i) smooth(i, ClampedWindow(in, out, i));
  // The two entries before i, already smoothed, kept at hand.
  int64_t before2 = out[0], before1 = out[1];
  for (int i = 2; i < 254; ++i) {
    smooth(i, before1 + (before2 + in[i] + in[i + 1] + in[i + 2]));
    before2 = before1;
    before1 = out[i];
  }
  for (int i = 254; i < 256; ++i) smooth(i, ClampedWindow(in, out, i));
  ClassSumsBuilder classes(sums);
  for (int i = 0; i < 256; ++i) classes.Add(i, out[i]);
}

// The class sums of counts smoothed.
[[gnu::always_inline]] inline void SmoothHistogram(const Histogram& counts, ClassSums& sums) {
  // Entries below 2^23 (their bits say that none is negative either) add up below 2^31.
  uint32_t bits = 0, total = 0;
  for (const int32_t count : counts) {
    bits |= static_cast<uint32_t>(count);
    total += static_cast<uint32_t>(count);
  }
  if (bits < (1u << 23) && 5 * uint64_t{total} <= (uint64_t{1} << 24))
    SmoothSmallHistogram(counts, sums);
  else
    SmoothAnyHistogram(counts, sums);
}

// Entries side by side in the vector registers: two, or four where the processor has wide ones.
using DoublePair = double __attribute__((vector_size(16)));
using Int64Pair = int64_t __attribute__((vector_size(16)));

// The variance between the classes at and above every entry into sigma, Doubles lanes a step, and the
// greatest of them, or -1 when none is greater; a variance that is not a number never counts as
// greater. Below the first entry that holds pixels and from the last on the variance is not a number
// (a class is empty). The class sums become doubles exactly: a whole number x of magnitude below 2^51
// added to the bits of 2^52 + 2^51 makes the double 2^52 + 2^51 + x, from which 2^52 + 2^51 is taken.
template <typename Doubles, typename Int64s>
[[gnu::always_inline]] inline double ClassVariances(const ClassSums& sums, std::array<double, 256>& sigma) {
  constexpr int kLanes = sizeof(Doubles) / sizeof(double);
  constexpr double kOffset = 0x1.8p52;
  const auto n = static_cast<double>(sums.below[255]);
  const auto total = static_cast<double>(sums.belowWeighted[255]);
  Doubles greatest = Doubles{} - 1.0;
  for (int k = 0; k < 256; k += kLanes) {
    Int64s below, belowWeighted;
    std::memcpy(&below, sums.below.data() + k, sizeof below);
    std::memcpy(&belowWeighted, sums.belowWeighted.data() + k, sizeof belowWeighted);
    const Doubles w0 = __builtin_bit_cast(Doubles, below + std::bit_cast<int64_t>(kOffset)) - kOffset;
    const Doubles s0 = __builtin_bit_cast(Doubles, belowWeighted + std::bit_cast<int64_t>(kOffset)) - kOffset;
    const Doubles d = s0 / w0 - (total - s0) / (n - w0);
    const Doubles variance = (n - w0) * w0 * d * d;
    std::memcpy(sigma.data() + k, &variance, sizeof variance);
    greatest = variance > greatest ? variance : greatest;
  }
  double best = greatest[0];
  for (int lane = 1; lane < kLanes; ++lane) best = std::max(best, greatest[lane]);
  return best;
}

#if defined(__GNUC__) && defined(__x86_64__)
using DoubleQuad = double __attribute__((vector_size(32)));
using Int64Quad = int64_t __attribute__((vector_size(32)));

// NarrowAutoThreshold four lanes wide, without fused multiply-adds: the same bits. The first entry of
// the best is looked for four entries a step.
[[gnu::target("avx2")]] int WideAutoThreshold(const Histogram& counts) {
  ClassSums sums;
  SmoothHistogram(counts, sums);
  alignas(32) std::array<double, 256> sigma;
  const double best = ClassVariances<DoubleQuad, Int64Quad>(sums, sigma);
  if (best < 0) return 1;
  const DoubleQuad bests = DoubleQuad{} + best;
  for (int k = 0;; k += 4) {
    DoubleQuad quad;
    std::memcpy(&quad, sigma.data() + k, sizeof quad);
    const auto same = static_cast<unsigned>(__builtin_ia32_movmskpd256(__builtin_bit_cast(DoubleQuad, quad == bests)));
    if (same != 0) return k + std::countr_zero(same);
  }
}
#endif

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

// Otsu's threshold: the first entry of the greatest variance between the classes at and above it; 1
// when no variance is 0 or more.
int NarrowAutoThreshold(const Histogram& counts) {
  ClassSums sums;
  SmoothHistogram(counts, sums);
  alignas(16) std::array<double, 256> sigma;
  const double best = ClassVariances<DoublePair, Int64Pair>(sums, sigma);
  if (best < 0) return 1;
  int k = 0;
  while (sigma[k] != best) ++k;
  return k;
}

int AutoThreshold(const Histogram& counts) {
#if defined(__GNUC__) && defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) return WideAutoThreshold(counts);
#endif
  return NarrowAutoThreshold(counts);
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
