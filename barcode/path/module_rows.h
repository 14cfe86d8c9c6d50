#pragma once
// A matrix symbol's dark modules as packed rows of bits, placed on whole pixels: the form a module grid
// keeps until something needs its rectangles.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/geometry.h"

namespace BarcodeLib {

// Rows of columns bits each, rowBytes apart, the leftmost module in the most significant bit.
struct ModuleBits {
  const uint8_t* bits = nullptr;
  size_t rowBytes = 0;
  int32_t columns = 0;
  int32_t rows = 0;
  bool darkIsClear = false;  // a clear bit is a dark module
};

// The dark modules of a grid as set bits (row padding clear), each module moduleWidth x moduleHeight
// pixels, the grid's top left corner at origin.
struct ModuleRows {
  std::vector<uint8_t> dark;
  size_t rowBytes = 0;
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t moduleWidth = 1;
  int32_t moduleHeight = 1;
  kest::gfx::Point origin;

  // The grid's bits with dark modules set; the padding bits of each row cleared.
  void Assign(const ModuleBits& from, int32_t width, int32_t height);
  bool IsDark(int32_t column, int32_t row) const {
    const auto at = static_cast<size_t>(column);
    return ((dark[static_cast<size_t>(row) * rowBytes + (at >> 3)] >> (7u - (at & 7u))) & 1u) != 0;
  }
  // Calls run(column, count) for each run of dark modules of row, from the left.
  template <typename Run>
  void ForEachDarkRunOfRow(int32_t row, Run run) const {
    for (int32_t c = 0; c < columns;) {
      int32_t end = c;
      while (end < columns && IsDark(end, row)) ++end;
      if (end > c) run(c, end - c);
      c = end + 1;
    }
  }
  // Calls run(column, row, count) for each run of dark modules, row by row from the left.
  template <typename Run>
  void ForEachDarkRun(Run run) const {
    for (int32_t r = 0; r < rows; ++r)
      ForEachDarkRunOfRow(r, [&](int32_t column, int32_t count) { run(column, r, count); });
  }
};

}  // namespace BarcodeLib
