#pragma once
// The column widths and row heights of the table an editor last started to resize, and the
// proportional share-out of a new total over them.

#include <cstdint>
#include <vector>

namespace orvane {

struct TableLayoutSnapshot {
  std::vector<int32_t> columnWidths;
  int64_t columnSum = 0;
  std::vector<int32_t> rowHeights;
  int64_t rowSum = 0;

  // The one snapshot of the process (one table is resized at a time, on the GUI thread).
  static TableLayoutSnapshot& Current();
};

// Shares total over target in the proportions of snapshot (whose entries sum to snapshotSum), each
// entry but the last rounded and cut to what remains, the last taking the rest: the entries add up
// to total. Equal shares when snapshotSum is 0 or less; all 0 for a total of 0 or less. Nothing
// when target is empty or its size differs from the snapshot's.
void DistributeLength(std::vector<int32_t>& target, const std::vector<int32_t>& snapshot, int64_t snapshotSum,
                      int32_t total);

}  // namespace orvane
