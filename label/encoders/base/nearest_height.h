#pragma once
// Choosing a resident font size from a text's height in dots.

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvane {

// Index of the height nearest to value; on a tie the smaller height (heights ascending).
size_t NearestHeightIndex(int32_t value, std::span<const int32_t> heights);

// value / step, plus one when the remainder is half a step or more; at least 1.
int32_t RoundedMagnification(int32_t value, int32_t step);

}  // namespace orvane
