/*
 * Copies a caller's module bits into the grid's own rows, in one form whatever the source used: a
 * set bit is dark and rows follow each other without spare bytes.
 */
#include "barcode/path/module_rows.h"

#include <cstring>

namespace BarcodeLib {

void ModuleRows::Assign(const ModuleBits& from, int32_t width, int32_t height) {
  columns = from.columns;
  rows = from.rows;
  moduleWidth = width;
  moduleHeight = height;
  origin = {0, 0};
  if (columns <= 0 || rows <= 0) {
    columns = rows = 0;
    rowBytes = 0;
    dark.clear();
    return;
  }
  rowBytes = (static_cast<size_t>(columns) + 7) / 8;
  dark.resize(rowBytes * static_cast<size_t>(rows));
  // For 10 columns the last byte holds 2 modules: 0xFF00 >> 2, cut to a byte, is 0xC0.
  const auto tail = static_cast<uint8_t>(0xFF00u >> ((static_cast<unsigned>(columns) - 1) % 8 + 1));
  // Rows of set dark bits packed as ours are copied in one block.
  const bool asTheyAre = !from.darkIsClear && from.rowBytes == rowBytes;
  if (asTheyAre) std::memcpy(dark.data(), from.bits, dark.size());
  for (int32_t r = 0; r < rows; ++r) {
    uint8_t* out = dark.data() + static_cast<size_t>(r) * rowBytes;
    if (!asTheyAre) {
      const uint8_t* in = from.bits + static_cast<size_t>(r) * from.rowBytes;
      for (size_t b = 0; b < rowBytes; ++b) out[b] = from.darkIsClear ? static_cast<uint8_t>(~in[b]) : in[b];
    }
    // Inverting sets the padding bits, and SameRows compares whole bytes, so they must be cleared
    // here.
    out[rowBytes - 1] &= tail;
  }
}

}  // namespace BarcodeLib
