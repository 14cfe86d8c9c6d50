#include "label/picture/picture_threshold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace orvane {
namespace {

using kest::gfx::Bitmap;
using kest::gfx::MakeArgb;
using kest::gfx::PixelFormat;

// Runs of equal rows, rows that return after a different one, greys and a width that is no
// multiple of 8: each output bit is the pixel's own luminance against the threshold.
TEST(ThresholdToMono, EveryPixelAgainstTheThresholdWhateverRowsRepeat) {
  const int rowKind[] = {0, 0, 0, 1, 0, 0, 2, 2, 1};
  for (PixelFormat format : {PixelFormat::Rgb24, PixelFormat::Argb32, PixelFormat::Mono1}) {
    Bitmap b(13, 9, format);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 13; ++x) {
        const int k = rowKind[y];
        const uint8_t v = static_cast<uint8_t>(k == 0 ? (x % 3) * 120 : k == 1 ? 255 - x * 19 : (x & 1) * 255);
        b.SetPixel(x, y, MakeArgb(format == PixelFormat::Argb32 && x == 4 ? 0x80 : 0xFF, v, v, v));
      }
    const int threshold = ComputeAutoThreshold(b);
    for (bool blackIsOne : {true, false}) {
      const Bitmap mono = ThresholdToMono(b, blackIsOne);
      ASSERT_EQ(mono.Format(), PixelFormat::Mono1);
      for (int y = 0; y < 9; ++y) {
        std::vector<uint8_t> luminance;
        ReadLuminanceRow(b, y, luminance);
        for (int x = 0; x < 16; ++x) {
          const bool bit = (mono.Row(y)[x / 8] & (0x80 >> (x % 8))) != 0;
          const bool dark = x < 13 && luminance[x] < threshold;  // padding counts as background
          EXPECT_EQ(bit, blackIsOne ? dark : !dark) << int(format) << " " << blackIsOne << " " << x << "," << y;
        }
      }
    }
  }
}

// Each entry in turn (lower ones already smoothed) the mean of its window of five, clamped at the
// ends, taken at float precision and rounded half up.
void SmoothPlainly(Histogram& h) {
  for (int i = 0; i < 256; ++i) {
    int64_t sum = 0;
    for (int j = i - 2; j <= i + 2; ++j) sum += h[std::clamp(j, 0, 255)];
    if (sum != 0) h[i] = static_cast<int32_t>((static_cast<int64_t>(static_cast<float>(sum)) + 2) / 5);
  }
}

// The pixels of a histogram and the sum of their luminances.
std::pair<double, double> PixelsAndLuminanceSum(const Histogram& h) {
  double n = 0, total = 0;
  for (int k = 0; k < 256; ++k) {
    n += h[k];
    total += double(k) * h[k];
  }
  return {n, total};
}

// The threshold as defined: the histogram smoothed plainly; then Otsu's threshold, the first entry of
// the highest between-class variance.
int DefinedThreshold(Histogram h) {
  SmoothPlainly(h);
  const auto [n, total] = PixelsAndLuminanceSum(h);
  double w0 = 0, s0 = 0, best = -1;
  int threshold = 1;
  for (int k = 0; k < 256 && w0 < n; ++k) {
    w0 += h[k];
    s0 += double(k) * h[k];
    if (h[k] == 0 || w0 == n) continue;
    const double d = s0 / w0 - (total - s0) / (n - w0);
    if ((n - w0) * w0 * d * d > best) {
      best = (n - w0) * w0 * d * d;
      threshold = k;
    }
  }
  return threshold;
}

// Sparse and dense histograms, counts near the ends, and window sums past 2^24 where float
// precision rounds them.
TEST(AutoThreshold, AgreesWithItsDefinition) {
  std::mt19937 random(20261227);
  for (int round = 0; round < 3000; ++round) {
    Histogram h = MakeHistogram();
    const int entries = 1 + static_cast<int>(random() % 40);
    const int32_t scale = round % 3 == 0 ? (1 << 26) : round % 3 == 1 ? 5000 : 7;
    for (int e = 0; e < entries; ++e) {
      const int at = round % 5 == 0 ? static_cast<int>(random() % 6) * 51 : static_cast<int>(random() % 256);
      h[at] += static_cast<int32_t>(random() % static_cast<uint32_t>(scale)) + 1;
    }
    ASSERT_EQ(AutoThreshold(h), DefinedThreshold(h)) << "round " << round;
  }
  Histogram empty = MakeHistogram();
  EXPECT_EQ(AutoThreshold(empty), 1);
  Histogram twoPeaks = MakeHistogram();
  twoPeaks[20] = 1000;
  twoPeaks[230] = 3000;
  const int between = AutoThreshold(twoPeaks);
  EXPECT_GT(between, 20);
  EXPECT_LT(between, 230);
}

// The threshold written plainly: the histogram smoothed plainly; then Otsu's loop over every entry,
// the first of the greatest variance winning, 1 when no variance is 0 or more.
int PlainThreshold(Histogram h) {
  SmoothPlainly(h);
  const auto [n, total] = PixelsAndLuminanceSum(h);
  double w0 = 0, s0 = 0, best = -1;
  int threshold = 1;
  for (int k = 0; k < 256; ++k) {
    w0 += h[k];
    s0 += double(k) * h[k];
    const double d = s0 / w0 - (total - s0) / (n - w0);
    const double variance = (n - w0) * w0 * d * d;
    if (variance > best) {
      best = variance;
      threshold = k;
    }
  }
  return best < 0 ? 1 : threshold;
}

// Random histograms of the shapes pictures and text lines give, and of the edges of the arithmetic:
// window sums past 2^24, entries near the 32-bit limit, negative entries.
class HistogramShapes {
 public:
  static constexpr int kShapes = 9;

  explicit HistogramShapes(uint32_t seed) : random_(seed) {}

  Histogram Make(int shape) {
    Histogram h = MakeHistogram();
    switch (shape) {
      case 0:  // a text line: black and white and a few hundred greys between
        h[0] = Below(20000);
        h[255] = Below(30000);
        for (int grey = Below(600); grey > 0; --grey) ++h[1 + Below(254)];
        break;
      case 1:  // sparse
        for (int e = Below(6); e >= 0; --e) h[Below(256)] += Below(5000) + 1;
        break;
      case 2:  // dense, small or large counts
        for (int32_t& v : h) v = Below(round_ % 2 == 0 ? 50 : 200000);
        break;
      case 3:  // counts past 2^24 / 5 in a few entries
        for (int e = Below(8); e >= 0; --e) h[Below(256)] += Below(1 << 26) + (1 << 22);
        break;
      case 4:  // all in one entry, the ends most of all
        h[round_ % 3 == 0 ? 0 : round_ % 3 == 1 ? 255 : Below(256)] = Below(1 << 28) + 1;
        break;
      case 5:  // negative entries among positive ones
        for (int e = Below(30); e >= 0; --e) h[Below(256)] += Below(2001) - 1000;
        break;
      case 6:  // mirrored around the middle, so that variances tie or nearly tie
        for (int e = Below(5); e >= 0; --e) {
          const int at = Below(128);
          const int32_t count = Below(3000) + 1;
          h[at] += count;
          h[255 - at] += count;
        }
        break;
      case 7:  // a total about 2^24 / 5, most of it in entry 0, whose window sums reach 2^24
        h[0] = 3355441 + (round_ % 2 == 0 ? Below(6) : Below(3355443));
        h[255] = Below(1000);
        break;
      default:  // entries near the 32-bit limit, positive or negative
        for (int e = Below(4); e >= 0; --e) h[Below(256)] = (Below(2) == 0 ? 1 : -1) * (0x7FFFFFFF - Below(1 << 20));
        break;
    }
    ++round_;
    return h;
  }

 private:
  int32_t Below(int32_t bound) { return static_cast<int32_t>(random_() % static_cast<uint32_t>(bound)); }

  std::mt19937 random_;
  int round_ = 0;
};

// Both routes, the one the processor takes and the one without wide vector units.
TEST(AutoThreshold, SameAsThePlainLoopsOverEveryShape) {
  HistogramShapes shapes(7);
  for (int round = 0; round < HistogramShapes::kShapes * 2000; ++round) {
    const int shape = round % HistogramShapes::kShapes;
    const Histogram h = shapes.Make(shape);
    const int expected = PlainThreshold(h);
    ASSERT_EQ(AutoThreshold(h), expected) << "shape " << shape << " round " << round;
    ASSERT_EQ(NarrowAutoThreshold(h), expected) << "shape " << shape << " round " << round;
  }
  EXPECT_EQ(AutoThreshold(MakeHistogram()), 1);
  EXPECT_EQ(NarrowAutoThreshold(MakeHistogram()), 1);
}

}  // namespace
}  // namespace orvane
