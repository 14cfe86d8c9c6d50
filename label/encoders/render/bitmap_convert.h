#pragma once
// Rotating, scaling and 1-bit conversion of element bitmaps. Each function consumes its input: the
// bitmap passed in is gone after the call, whatever the result; a null input gives a null result.

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// Turns the bitmap by angle degrees (clockwise, y down) about its top-left corner into a new white
// 24-bit bitmap that holds the whole turned picture; quarter turns are exact. When position is given it
// is the top-left corner relative to an anchor, and receives the top-left corner of the turned picture,
// the anchor included in the box (so each coordinate becomes 0 or negative).
kest::gfx::Bitmap RotateBitmap(kest::gfx::Bitmap source, int angle, kest::gfx::Point* position);

// The source itself when it has that size, else a new white 24-bit bitmap with the source stretched
// over it. Null for a width or height of 0 or less.
kest::gfx::Bitmap ScaleBitmap(kest::gfx::Bitmap source, int width, int height);

// The part `window` (pixels of the width x height picture) of the source stretched to width x height, as
// a new white 24-bit bitmap of the window's size. Null for an empty size or window.
kest::gfx::Bitmap ScaleBitmapPart(kest::gfx::Bitmap source, int width, int height, const kest::gfx::Rect& window);

// 1-bit copy at the source's automatic threshold: with blackIsOne dark pixels are set bits on a clear
// background, without it cleared bits on a set background. Row padding keeps the background value. A
// 1-bit source (0 black) is taken as it is, inverted for blackIsOne.
kest::gfx::Bitmap ToMonochromeBitmap(kest::gfx::Bitmap source, bool blackIsOne);

}  // namespace orvane
