#pragma once
// Drawing the records of one print call into a sheet bitmap, one cell bitmap at a time.

#include <cstdint>
#include <vector>

#include "engine/lfx/loaded_template.h"
#include "engine/print/sheet_layout.h"
#include "platform/gfx/bitmap.h"

namespace kest::gfx {
class Graphics;
}  // namespace kest::gfx

namespace orvane {

// How each cell is prepared before its record is drawn: the page background, or opaque white.
struct CellBackground {
  bool paint = false;
  bool transparent = false;  // the corners of a rounded page stay transparent
  int32_t argument = 0;      // passed through to the page's background drawing
};

// A sheet bitmap of the page's sheet size, cleared to transparent white (ARGB) or to white (RGB);
// null when it cannot be made.
kest::gfx::Bitmap NewSheetBitmap(const KPaper& paper, bool transparent);

// Draws each placed record into a cell-sized bitmap of the sheet's format, prepared by
// `background`, and copies the cell 1:1 into the sheet at its place. False, with nothing drawn,
// when the cell bitmap cannot be made. Stops at a record that fails the call (drops.failure).
bool DrawSheetCells(LoadedTemplate& loaded, const std::vector<CellPlacement>& cells, int32_t printDefault,
                    bool mono, const CellBackground& background, kest::gfx::Bitmap& sheet);

// Smoothing of a label's drawing surface: none in mono, high quality otherwise.
void PrepareCellSurface(kest::gfx::Graphics& graphics, bool mono);

}  // namespace orvane
