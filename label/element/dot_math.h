#pragma once
// Sums of dot values that cannot overflow: a template may hold lengths that saturate int32 at a
// high resolution, and sums of them must not wrap.

#include <cstdint>
#include <limits>

#include "label/element/k_element.h"

namespace orvane {

inline int32_t SaturateInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

inline int32_t AddDots(int32_t a, int32_t b) {
  return SaturateInt32(int64_t{a} + b);
}

// The rectangle of a box given by its corner and size.
inline KRect BoxRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  return KRect{x, y, AddDots(x, width), AddDots(y, height)};
}

// Windows MulDiv(value, 1, 2): the half rounded away from zero.
inline int32_t HalfRounded(int32_t value) {
  const int64_t v = value;
  return static_cast<int32_t>(v >= 0 ? (v + 1) / 2 : (v - 1) / 2);
}

// Windows MulDiv: number x numerator / denominator from the 64-bit product, rounded to the nearest
// with halves away from zero; -1 for a zero denominator or a result outside int32.
inline int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
  if (denominator == 0) return -1;
  const int64_t product = int64_t{number} * numerator;
  const bool negative = (product < 0) != (denominator < 0);
  const uint64_t p = product < 0 ? uint64_t(0) - uint64_t(product) : uint64_t(product);
  const uint64_t d = denominator < 0 ? uint64_t(0) - uint64_t(int64_t{denominator}) : uint64_t(denominator);
  const uint64_t q = (p + d / 2) / d;
  if (q > (negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1)) return -1;
  return negative ? static_cast<int32_t>(-static_cast<int64_t>(q)) : static_cast<int32_t>(q);
}

}  // namespace orvane
