#pragma once
// Drawing built symbols in tests: into a bitmap, and the bar widths of one of its rows.

#include <vector>

#include "barcode/path/barcode_path.h"
#include "barcode/text/barcode_font.h"
#include "platform/gfx/bitmap.h"

namespace path_test {

// "Arial" (an alias of an installed face), regular, unscaled.
BarcodeLib::BarcodeFont TestFont(int width = 0);

// The path filled black on white into a bitmap of its bounds grown by quiet on every side; the path is
// moved so that the bounds start at (quiet, quiet).
kest::gfx::Bitmap RenderPath(BarcodeLib::BarcodePath& path, int quiet);

// Widths of the alternating dark and light runs of row y, from its first dark pixel to its last.
std::vector<int> RowRuns(const kest::gfx::Bitmap& bitmap, int y);

// Points of a path whose x lies in [left, right).
kest::gfx::RectF BoundsOfPointsIn(const kest::gfx::Path& path, float left, float right);

// Same point count and every point within tolerance.
bool SamePoints(const kest::gfx::Path& a, const kest::gfx::Path& b, float tolerance = 1e-3f);

}  // namespace path_test
