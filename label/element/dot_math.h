#pragma once
// Sums of dot values that cannot overflow: a template may hold lengths that saturate int32 at a
// high resolution, and sums of them must not wrap.

#include <cstdint>
#include <limits>

namespace orvane {

inline int32_t SaturateInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

inline int32_t AddDots(int32_t a, int32_t b) {
  return SaturateInt32(int64_t{a} + b);
}

// Windows MulDiv(value, 1, 2): the half rounded away from zero.
inline int32_t HalfRounded(int32_t value) {
  const int64_t v = value;
  return static_cast<int32_t>(v >= 0 ? (v + 1) / 2 : (v - 1) / 2);
}

}  // namespace orvane
