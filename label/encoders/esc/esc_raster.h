#pragma once
// The ESC streams of a sheet picture: the sheet turned by the page rotation and made 1-bit
// (black dot = set bit), then written as ESC/POS raster bands. Every function consumes the sheet
// bitmap, whatever the result.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/bitmap.h"

namespace orvane {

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

}  // namespace orvane
