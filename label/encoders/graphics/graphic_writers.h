#pragma once
// Writers of the 1-bit graphic formats: PCX images and plain rows, raw or as hexadecimal text.
// Each consumes its 1-bit bitmap and returns false, writing nothing, for a null or not 1-bit bitmap.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace orvane {

// Appends a run-length coded PCX image of the stored rows (whole 32-bit words).
bool WritePplGraphic(kest::gfx::Bitmap mono, std::vector<uint8_t>& bytes);

// Replaces text with the rows cut to ceil(width / 8) bytes as upper-case hexadecimal.
bool WriteCpclGraphic(kest::gfx::Bitmap mono, std::string& text, int& bytesPerRow, int& rows);

// Replaces bytes with the rows cut to ceil(width / 8) bytes.
bool WriteRowGraphic(kest::gfx::Bitmap mono, std::vector<uint8_t>& bytes, int& bytesPerRow, int& rows);

// Replaces text with the cut rows padded with zero rows to whole blocks of 8, as hexadecimal.
bool WriteSbplGraphic(kest::gfx::Bitmap mono, std::string& text, int& bytesPerRow, int& blocks);

}  // namespace orvane
