#pragma once
// Sums and differences of dot coordinates from templates, kept within int32 instead of overflowing.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orvane {

inline int32_t ClampDots(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t AddDots(int32_t a, int64_t b) { return ClampDots(int64_t(a) + b); }

inline int32_t DotDistance(int32_t a, int32_t b) {
  const int64_t d = int64_t(a) - b;
  return ClampDots(d < 0 ? -d : d);
}

}  // namespace orvane
