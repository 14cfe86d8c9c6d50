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
  // The device pixels the spans lie in, and the number of them at each coverage (0: none).
  Rect box;
  std::array<std::int32_t, 256> pixelsAt{};
  // The same as a plane, one byte a pixel of box row after row (0 where nothing is covered); empty
  // when box holds more than kMaxPlanePixels, so that a large fill costs its cache no more than its spans.
  static constexpr std::int64_t kMaxPlanePixels = std::int64_t{1} << 16;
  std::vector<std::uint8_t> plane;
};

}  // namespace kest::gfx
