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

}  // namespace orvane
