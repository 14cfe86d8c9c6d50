#pragma once
// The data-source marker of bound elements: the marker image in the top-right corner of the box.

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/graphics.h"

namespace orvane {

// The marker image stretched into (X + W - L, Y, L, L + 1), L = min(W, H, 16); nothing without an image.
void DrawSourceMarker(kest::gfx::Graphics& graphics, const kest::gfx::Bitmap* marker, const kest::gfx::Rect& box);

}  // namespace orvane
