#pragma once
// Resizing a symbol by whole modules: an edge of its area moves in steps of `unit` (0.01 mm per dot
// of module size), and the area keeps between 1 and 100 steps.

#include <cstdint>

namespace orvane {

inline constexpr int32_t kMaxModuleSteps = 100;

// The number of steps for `steps` (already rounded) moving the near edge (left or top) or the far
// edge (right or bottom) of an area `span` wide: limited on the side the drag goes so that the area
// keeps between 1 and kMaxModuleSteps steps.
int64_t LimitSteps(int64_t steps, bool nearEdge, bool dragPositive, int64_t span, int64_t unit);

// An edge moved by delta and kept from passing the opposite edge.
int32_t MoveNearEdge(int32_t edge, int64_t delta, int32_t opposite);
int32_t MoveFarEdge(int32_t edge, int64_t delta, int32_t opposite);

// A module size from a new area size: round(size / (oldSize / oldModule)), between 1 and 100; 1 when
// the divisor is 0.
int32_t ModuleForSize(int32_t size, int32_t oldSize, int32_t oldModule);

}  // namespace orvane
