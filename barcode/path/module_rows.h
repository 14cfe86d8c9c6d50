#pragma once
// A matrix symbol's dark modules as packed rows of bits, placed on whole pixels: the form a module grid
// keeps until something needs its rectangles.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gfx/geometry.h"

namespace BarcodeLib {

// Bits [first, last] of a row in different bytes, leftmost pixel in the most significant bit, set or
// cleared.
inline void SetRowBitsAcross(uint8_t* row, unsigned first, unsigned last, bool on) {
  uint8_t* const a = row + (first >> 3);
  uint8_t* const b = row + (last >> 3);
  const auto head = static_cast<uint8_t>(0xFFu >> (first & 7u));
  const auto tail = static_cast<uint8_t>(0xFF00u >> ((last & 7u) + 1));
  *a = on ? static_cast<uint8_t>(*a | head) : static_cast<uint8_t>(*a & ~head);
  if (b - a > 1) std::memset(a + 1, on ? 0xFF : 0x00, static_cast<size_t>(b - a - 1));
  *b = on ? static_cast<uint8_t>(*b | tail) : static_cast<uint8_t>(*b & ~tail);
}

// Bits [x0, x1) of a row (0 <= x0), set or cleared: a bar of a few pixels most often lies in one byte.
inline void SetRowBits(uint8_t* row, int x0, int x1, bool on) {
  if (x0 >= x1) return;
  const auto first = static_cast<unsigned>(x0), last = static_cast<unsigned>(x1 - 1);
  if ((first >> 3) != (last >> 3)) {
    SetRowBitsAcross(row, first, last, on);
    return;
  }
  const auto mask = static_cast<uint8_t>((0xFFu >> (first & 7u)) & (0xFF00u >> ((last & 7u) + 1)));
  uint8_t& byte = row[first >> 3];
  byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

// Modules up to this many pixels wide are written into 1-bit rows a byte of modules at a time.
inline constexpr int32_t kMaxSpreadModuleWidth = 8;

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
  // True when rows a and b hold the same modules.
  bool SameRows(int32_t a, int32_t b) const {
    return std::equal(dark.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(a) * rowBytes),
                      dark.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(a + 1) * rowBytes),
                      dark.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(b) * rowBytes));
  }
  // The row after the band of rows equal to row: the first that differs, or rows.
  int32_t BandEnd(int32_t row) const {
    int32_t next = row + 1;
    while (next < rows && SameRows(row, next)) ++next;
    return next;
  }
  // The first column from `from` on (up to columns) whose module is dark, or light for !dark: read a
  // byte at a time.
  int32_t NextColumn(int32_t row, int32_t from, bool dark) const {
    const uint8_t* const bits = this->dark.data() + static_cast<size_t>(row) * rowBytes;
    while (from < columns) {
      const auto at = static_cast<unsigned>(from);
      uint8_t byte = bits[at >> 3];
      if (!dark) byte = static_cast<uint8_t>(~byte);
      byte = static_cast<uint8_t>(byte & (0xFFu >> (at & 7u)));
      if (byte != 0) return std::min(static_cast<int32_t>((at & ~7u) + static_cast<unsigned>(std::countl_zero(byte))), columns);
      from = static_cast<int32_t>((at & ~7u) + 8);
    }
    return columns;
  }
  // Calls run(column, count) for each run of dark modules of row, from the left.
  template <typename Run>
  void ForEachDarkRunOfRow(int32_t row, Run run) const {
    for (int32_t c = NextColumn(row, 0, true); c < columns;) {
      const int32_t end = NextColumn(row, c, false);
      run(c, end - c);
      c = NextColumn(row, end, true);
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
