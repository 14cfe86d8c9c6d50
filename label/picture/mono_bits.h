#pragma once
// Pixels of 1-bit rows (leftmost pixel in the most significant bit, 1 white) counted and set.

#include <bit>
#include <cstdint>
#include <cstring>

#include "label/picture/picture_threshold.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

// Calls visit(i, mask) for each byte i of a row that holds pixels of [x0, x1), mask their bits in it.
template <typename Visit>
void ForEachByteOfPixels(int x0, int x1, Visit visit) {
  if (x0 >= x1) return;
  const int first = x0 / 8, last = (x1 - 1) / 8;
  const auto head = static_cast<uint8_t>(0xFFu >> (x0 % 8));
  const auto tail = static_cast<uint8_t>(0xFF00u >> ((x1 - 1) % 8 + 1));
  if (first == last) {
    visit(first, static_cast<uint8_t>(head & tail));
    return;
  }
  visit(first, head);
  for (int i = first + 1; i < last; ++i) visit(i, uint8_t{0xFF});
  visit(last, tail);
}

// The byte of eight pixels from eight flags of 0 or 1, pixel k from flags[k] (in bit 7 - k).
inline uint8_t PackEightFlags(const uint8_t* flags) {
  static_assert(std::endian::native == std::endian::little);
  uint64_t eight;
  std::memcpy(&eight, flags, sizeof eight);
  // The multiplication gathers the low bit of byte k into bit 7 - k of the top byte.
  return static_cast<uint8_t>((eight * 0x8040201008040201ull) >> 56);
}

// The set (white) pixels of [x0, x1) in a row.
int64_t WhitePixels(const uint8_t* row, int x0, int x1);

// Counts pixels [x0, x1) of the Mono1 rows [from, to) into counts: black as luminance 0, white as 255.
void CountMonoPixels(const kest::gfx::Bitmap& mono, int from, int to, int x0, int x1, Histogram& counts);

// Every pixel of a Mono1 bitmap white, row padding included.
void WhitenAll(kest::gfx::Bitmap& mono);

}  // namespace orvane
