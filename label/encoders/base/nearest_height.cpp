/*
 * Picks a font height and a whole-number magnification for a wanted size in dots.
 */
#include "label/encoders/base/nearest_height.h"

#include <algorithm>

namespace orvane {

size_t NearestHeightIndex(int32_t value, std::span<const int32_t> heights) {
  size_t best = 0;
  int64_t bestDistance = -1;
  for (size_t i = 0; i < heights.size(); ++i) {
    // Subtracts in 64 bits, as two distant int32_t values could overflow.
    const int64_t d = value > heights[i] ? int64_t{value} - heights[i] : int64_t{heights[i]} - value;
    // Strictly less keeps the earlier entry on a tie: 20 between 16 and 24 picks 16. An empty list
    // also returns 0.
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

int32_t RoundedMagnification(int32_t value, int32_t step) {
  if (value <= 0 || step <= 0) return 1;
  // Value 25 with step 10 gives 2, and the remainder 5 reaches (10 + 1) / 2 = 5, so the result is
  // 3.
  const int32_t m = value / step + (value % step >= (step + 1) / 2 ? 1 : 0);
  return std::max(m, 1);
}

}  // namespace orvane
