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

// "ESC": ESC @, bands of 24 rows as GS v 0 each followed by ESC J 24; a white band before or between
// printed bands is fed by its height, so every row keeps its place; white bands after the last printed
// band are left out; then the trailer. False for an unreadable sheet (ESC @ may already be appended).
bool EncodeEscPosRaster(kest::gfx::Bitmap sheet, int32_t pageRotation, std::string& out);

// "ESC-HPRT": ESC @, then every band of 24 rows (and the last, shorter one) as GS v 0, white or
// not, with no feed and no trailer.
bool EncodeEscBitImage(kest::gfx::Bitmap sheet, int32_t pageRotation, std::string& out);

// The most bytes a sheet-picture job may take with all its copies.
inline constexpr size_t kMaxSheetJobBytes = size_t{256} << 20;

// The ESC streams carry no quantity: the sheet's commands once per copy (copies below 1 count as 1).
// False, job unchanged, when the copies would pass kMaxSheetJobBytes.
bool RepeatForCopies(std::string& job, int32_t copies);

// Appends the PRBUF image of the sheet's black bounding box; point receives the box's left edge
// and the distance of its lowest row from the bottom of the sheet. False, nothing appended, for an
// unreadable or all-white sheet or one wider or higher than 65535 dots.
bool EncodePrbufRaster(kest::gfx::Bitmap sheet, int32_t pageRotation, std::string& out, kest::gfx::Point& point);

}  // namespace orvane
