/*
 * Holds the starting sizes for a table resize and shares a new total out over them, writing the
 * result into the caller's live array.
 */
#include "designview/table/table_layout_snapshot.h"

#include <algorithm>

#include "designview/element/d_geometry.h"

namespace orvane {

TableLayoutSnapshot& TableLayoutSnapshot::Current() {
  static TableLayoutSnapshot snapshot;
  return snapshot;
}

void DistributeLength(std::vector<int32_t>& target, const std::vector<int32_t>& snapshot, int64_t snapshotSum,
                      int32_t total) {
  if (target.empty() || target.size() != snapshot.size()) return;
  if (total <= 0) {
    std::fill(target.begin(), target.end(), 0);
    return;
  }
  const float factor = snapshotSum > 0 ? static_cast<float>(total) / static_cast<float>(snapshotSum) : 0.0f;
  const int32_t equalShare = RoundHalfAwayToInt(static_cast<float>(total) / static_cast<float>(target.size()));
  int32_t rest = total;
  for (size_t k = 0; k + 1 < target.size(); ++k) {
    const int32_t share =
        snapshotSum > 0 ? RoundHalfAwayToInt(static_cast<float>(snapshot[k]) * factor) : equalShare;
    // Rounding up could otherwise overrun the total: four equal entries sharing 2 get a share of 1
    // each, and the cut makes them 1, 1, 0, 0.
    const int32_t v = std::min(rest, share);
    target[k] = v;
    rest = rest < v ? 0 : rest - v;
  }
  target.back() = rest;
}

}  // namespace orvane
