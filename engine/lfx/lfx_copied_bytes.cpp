#include "engine/lfx/lfx_copied_bytes.h"

#include <algorithm>
#include <iterator>

namespace orvane::lfx {

namespace {

// The variable parts follow the fixed record one after the other: together they are one range.
void Extend(const ByteSpan& part, uintptr_t& start, uintptr_t& end) {
  if (part.empty()) return;
  const auto first = reinterpret_cast<uintptr_t>(part.data);
  start = std::min(start, first);
  end = std::max(end, first + part.size);
}

}  // namespace

bool CopiedBytes::Claim(const ElementFrame& frame) {
  uintptr_t start = UINTPTR_MAX, end = 0;
  for (const ByteSpan& tail : frame.tails) Extend(tail, start, end);
  for (const ByteSpan* part : {&frame.rowHeights, &frame.columnWidths, &frame.cells, &frame.points})
    Extend(*part, start, end);
  if (end <= start) return true;
  // The first claimed range ending after start must begin at or after end.
  auto after = claimed_.lower_bound(start);
  if (after != claimed_.begin() && std::prev(after)->second > start) return false;
  if (after != claimed_.end() && after->first < end) return false;
  claimed_.emplace(start, end);
  return true;
}

}  // namespace orvane::lfx
