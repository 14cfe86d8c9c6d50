/*
 * Does the arithmetic of resizing by modules without any state, summing edges in 64 bits before
 * saturating to 32.
 */
#include "designview/symbol/module_steps.h"

#include <algorithm>
#include <cmath>

#include "designview/element/d_geometry.h"
#include "label/element/dot_math.h"

namespace orvane {

int64_t LimitSteps(int64_t steps, bool nearEdge, bool dragPositive, int64_t span, int64_t unit) {
  // With span 500 and unit 100, c is 5: the near edge may move 4 steps inward or 95 outward, the
  // far edge likewise with the signs swapped.
  const int64_t c = unit > 0 ? span / unit : span;
  if (nearEdge) return dragPositive ? std::min(steps, c - 1) : std::max(steps, c - kMaxModuleSteps);
  return dragPositive ? std::min(steps, kMaxModuleSteps - c) : std::max(steps, 1 - c);
}

int32_t MoveNearEdge(int32_t edge, int64_t delta, int32_t opposite) {
  return SaturateInt32(std::min<int64_t>(int64_t{edge} + delta, opposite));
}

int32_t MoveFarEdge(int32_t edge, int64_t delta, int32_t opposite) {
  return SaturateInt32(std::max<int64_t>(int64_t{edge} + delta, opposite));
}

int32_t ModuleForSize(int32_t size, int32_t oldSize, int32_t oldModule) {
  // The divisor is a whole number of modules: from size 105 and module 2 it is 52, so a new size
  // of 250 gives 4.8, rounded to 5.
  const int32_t divisor = oldModule != 0 ? oldSize / oldModule : 0;
  if (divisor == 0) return 1;
  const int32_t module = RoundHalfAwayToInt(double(size) / double(divisor));
  return std::clamp(module, 1, kMaxModuleSteps);
}

}  // namespace orvane
