#pragma once
// The IPL packed raster of a 24-bit bitmap, column by column from the bottom of the padded column.

#include <cstdint>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace orvane {

// Replaces bytes with the packed raster of the bitmap placed at (x, y), dark below the automatic
// threshold. Consumes the bitmap. False (bytes untouched) for a null bitmap, a negative position, or a
// position or padded height beyond the largest count code.
bool WriteIplGraphic(kest::gfx::Bitmap bitmap, std::vector<uint8_t>& bytes, int x, int y);

}  // namespace orvane
