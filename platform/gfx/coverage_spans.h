#pragma once
// The coverage of a filled outline on a device, as runs of equally covered pixels.

#include <array>
#include <cstdint>
#include <cstring>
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
  // In row order, left to right within a row; no pixel is in two of them. Empty where the plane holds
  // the coverage alone: read the runs through ForEachSpan.
  std::vector<CoverageSpan> spans;
  // The device pixels the spans lie in, and the number of them at each coverage (0: none).
  Rect box;
  std::array<std::int32_t, 256> pixelsAt{};
  // The same as a plane, one byte a pixel of box row after row (0 where nothing is covered); empty
  // when box holds more than kMaxPlanePixels, so that a large fill costs its cache no more than its spans.
  static constexpr std::int64_t kMaxPlanePixels = std::int64_t{1} << 16;
  std::vector<std::uint8_t> plane;

  // True when some pixel is covered.
  bool AnyCovered() const { return pixelsAt[0] < box.width * box.height; }
};

// fn(const CoverageSpan&) for every run of equally covered pixels, in row order: the spans, or where
// the coverage keeps only its plane, the plane's runs.
template <typename Fn>
void ForEachSpan(const FillCoverage& coverage, Fn&& fn) {
  if (!coverage.spans.empty() || coverage.plane.empty()) {
    for (const CoverageSpan& s : coverage.spans) fn(s);
    return;
  }
  const Rect& box = coverage.box;
  for (int y = 0; y < box.height; ++y) {
    const std::uint8_t* row = coverage.plane.data() + std::size_t(y) * std::size_t(box.width);
    for (int x = 0; x < box.width;) {
      // Most of a text's box is uncovered: eight pixels at a time.
      std::uint64_t eight = 0;
      if (x + 8 <= box.width && (std::memcpy(&eight, row + x, 8), eight == 0)) {
        x += 8;
        continue;
      }
      const std::uint8_t c = row[x];
      int end = x + 1;
      while (end < box.width && row[end] == c) ++end;
      if (c != 0) fn(CoverageSpan{box.x + x, box.y + y, end - x, c});
      x = end;
    }
  }
}

}  // namespace kest::gfx
