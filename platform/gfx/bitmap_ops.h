#pragma once
// Whole-pixel bitmap operations: copying a cell into a sheet, quarter turns and keeping a region.

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/path.h"

namespace kest::gfx {

// Copies cell 1:1 into sheet with its top-left at (x, y), clipped to the sheet; pixels are converted to
// the sheet's format (alpha dropped for Rgb24, luminance >= 128 is a set bit for Mono1; 1-bit into
// 1-bit copies the bits). False when either bitmap is null or nothing overlaps.
bool CopyInto(Bitmap& sheet, const Bitmap& cell, int x, int y);

// Exact turn by 90, 180 or 270 degrees clockwise (0 gives a copy); same format. For 90 a w x h bitmap
// becomes h x w and pixel (x, y) lands at (h - 1 - y, x); for 180 at (w - 1 - x, h - 1 - y); for 270 at
// (y, w - 1 - x). Null for other angles or a null source.
Bitmap RotateQuarter(const Bitmap& source, int degrees);

// Sets every pixel of a colour bitmap whose centre lies outside the region (filled without smoothing,
// by its fill mode, in pixel coordinates) to color: what was drawn stays inside the region only, as
// with a clip. False for a null or 1-bit bitmap, or one a Graphics draws on.
bool FillOutside(Bitmap& target, const Path& region, Argb color);

}  // namespace kest::gfx
