#pragma once
// 1-bit bitmaps turned and cut on their rows' bits, without a call a pixel.

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// The 1-bit bitmap turned by 90, 180 or 270 degrees clockwise (0 gives a copy), pixel for pixel as
// kest::gfx::RotateQuarter turns it; the row padding of the result is left clear. Null for another
// angle, a null bitmap or one that is not 1-bit.
kest::gfx::Bitmap TurnMonoQuarter(const kest::gfx::Bitmap& source, int degrees);

// The part (x, y, width, height) of a 1-bit bitmap, which must lie inside it, as a new 1-bit bitmap;
// its row padding is left clear. Null for an empty or outlying part or a bitmap that is not 1-bit.
kest::gfx::Bitmap CutMono(const kest::gfx::Bitmap& source, const kest::gfx::Rect& part);

}  // namespace orvane
