#include "label/picture/mono_bits.h"

#include <array>
#include <cstring>

namespace orvane {

namespace {

// Set bits of each byte value (a table: without a bit-count instruction in the target, std::popcount
// is a library call).
constexpr std::array<uint8_t, 256> kBitsSet = [] {
  std::array<uint8_t, 256> bits{};
  for (int v = 1; v < 256; ++v) bits[v] = static_cast<uint8_t>(bits[v / 2] + v % 2);
  return bits;
}();

}  // namespace

int64_t WhitePixels(const uint8_t* row, int x0, int x1) {
  int64_t white = 0;
  ForEachByteOfPixels(x0, x1, [&](int i, uint8_t mask) { white += kBitsSet[row[i] & mask]; });
  return white;
}

void CountMonoPixels(const kest::gfx::Bitmap& mono, int from, int to, int x0, int x1, Histogram& counts) {
  if (x0 >= x1 || from >= to) return;
  const auto stride = static_cast<size_t>(mono.Stride());
  // Rows one stride apart are stepped through without asking the bitmap for each.
  const uint8_t* const first = mono.Row(from);
  const bool contiguous = mono.Row(to - 1) == first + static_cast<size_t>(to - 1 - from) * stride;
  const auto rowAt = [&](int y) { return contiguous ? first + static_cast<size_t>(y - from) * stride : mono.Row(y); };
  int64_t white = 0, rowWhite = 0;
  // A row equal to the one before it is counted as that one.
  for (int y = from; y < to; ++y) {
    const uint8_t* row = rowAt(y);
    if (y == from || std::memcmp(row, rowAt(y - 1), stride) != 0) rowWhite = WhitePixels(row, x0, x1);
    white += rowWhite;
  }
  const int64_t pixels = int64_t{x1 - x0} * (to - from);
  counts[0] += static_cast<int32_t>(pixels - white);
  counts[255] += static_cast<int32_t>(white);
}

void WhitenAll(kest::gfx::Bitmap& mono) {
  for (int y = 0; y < mono.Height(); ++y) std::memset(mono.Row(y), 0xFF, static_cast<size_t>(mono.Stride()));
}

}  // namespace orvane
