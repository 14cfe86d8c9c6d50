#pragma once
// The coverage of a filled outline on a device, as runs of equally covered pixels.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gfx/geometry.h"

namespace kest::gfx {

// length pixels from (x, y) rightwards, each covered coverage/255 (1..255).
struct CoverageSpan {
  std::int32_t x;
  std::int32_t y;
  std::int32_t length;
  std::uint8_t coverage;
};

struct FillCoverage {
  // In row order, left to right within a row; no pixel is in two of them.
  std::vector<CoverageSpan> spans;
  // The same as a plane: one byte a pixel of box (device pixels; 0 where nothing is covered), row
  // after row, and the number of pixels of the box at each coverage.
  Rect box;
  std::vector<std::uint8_t> plane;
  std::array<std::int32_t, 256> pixelsAt{};
};

}  // namespace kest::gfx
