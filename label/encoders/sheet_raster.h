#pragma once
// Sheet pictures sent as one raster: the sheet turned by the page rotation and made 1-bit
// (black dot = set bit), then written as ESC/POS raster bands or as a PRBUF image.
// Every function consumes the sheet bitmap, whatever the result.

#include <cstdint>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// The sheet turned by the page rotation (normalised as the encoder frame does: 45 or -90 count as 0)
// and converted to 1 bit with black = set bit. Null when any step fails.
kest::gfx::Bitmap SheetMonoBitmap(kest::gfx::Bitmap sheet, int32_t pageRotation);

// "ESC": ESC @, bands of 24 rows as GS v 0 each followed by ESC J 24; white bands before the first
// and after the last printed band are left out, a white band between them is fed by its height;
// then the trailer. False for an unreadable sheet (ESC @ may already be appended).
bool EncodeEscPosRaster(kest::gfx::Bitmap sheet, int32_t pageRotation, std::string& out);

// "ESC-HPRT": ESC @, then every band of 24 rows (and the last, shorter one) as GS v 0, white or
// not, with no feed and no trailer.
bool EncodeEscBitImage(kest::gfx::Bitmap sheet, int32_t pageRotation, std::string& out);

// Appends the PRBUF image of the sheet's black bounding box; point receives the box's left edge
// and the distance of its lowest row from the bottom of the sheet. False, nothing appended, for an
// unreadable or all-white sheet or one wider or higher than 65535 dots.
bool EncodePrbufRaster(kest::gfx::Bitmap sheet, int32_t pageRotation, std::string& out, kest::gfx::Point& point);

}  // namespace orvane
