#pragma once
// The route of the languages printed from one sheet picture: the sheet turned by the page rotation
// and made 1-bit (black dot = set bit), which esc/ writes as ESC/POS raster bands and dp/ as the
// PRBUF image.

#include <cstdint>

#include "platform/gfx/bitmap.h"

namespace orvane {

// The sheet turned by the page rotation (normalised as the encoder frame does: 45 or -90 count as 0)
// and converted to 1 bit with black = set bit. Null when any step fails.
kest::gfx::Bitmap SheetMonoBitmap(kest::gfx::Bitmap sheet, int32_t pageRotation);

}  // namespace orvane
