#pragma once
// Whole-pixel marks written straight into bitmap rows: each band of rows that the same rectangles
// cross is composed once and copied down the band.

#include <cstdint>
#include <span>

#include "barcode/path/barcode_rects.h"
#include "barcode/path/module_rows.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// Sets every row of a Mono1 or Rgb24 bitmap: the pixels of rects (moved by -origin, clipped to the
// bitmap) black and the others white, or the reverse for lightOnDark. Mono1 reads 0 as black; its
// row padding is left white (set bits). Other formats are left as they are. Returns the pixels of
// the marks written (0 for a format left alone).
int64_t WriteMarkRows(kest::gfx::Bitmap& bitmap, std::span<const kest::gfx::Rect> rects, kest::gfx::Point origin,
                   bool lightOnDark);

// As WriteMarkRows for the dark modules of a grid: each module row composed once from its bits.
int64_t WriteModuleRows(kest::gfx::Bitmap& bitmap, const BarcodeLib::ModuleRows& modules, kest::gfx::Point origin,
                        bool lightOnDark);

// The bars of marks by WriteModuleRows into a Mono1 bitmap while they are a kept grid, else by WriteMarkRows.
int64_t WriteSymbolMarks(kest::gfx::Bitmap& bitmap, const BarcodeLib::BarcodeRects& marks, kest::gfx::Point origin,
                         bool lightOnDark);

}  // namespace orvane
