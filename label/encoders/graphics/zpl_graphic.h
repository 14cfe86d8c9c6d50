#pragma once
// The ZPL graphic download with the repeat-count compression of its hexadecimal data.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/bitmap.h"

namespace orvane {

// Appends "~DGR:<name>,<total:5>,<stride:3>," and the compressed hexadecimal rows of a 1-bit bitmap
// (black dot = set bit), stored rows whole. Consumes the bitmap; false with nothing appended when it is
// null or not 1-bit.
bool DownloadZplGraphic(kest::gfx::Bitmap mono, const std::string& name, std::string& text);

// Appends two upper-case hexadecimal digits a byte, high nibble first.
void GraphicBytesToHex(const uint8_t* bytes, size_t length, std::string& text);

// Appends the hexadecimal text with every run of equal characters prefixed by its repeat letters.
void CompressZplHex(size_t length, const char* hex, std::string& text);

// Appends the repeat letters of a count ("G".."Y" 1-19, "g".."z" 20-400), largest first; nothing for
// a count of 1 or less.
void AppendZplRepeatCount(int count, std::string& text);

}  // namespace orvane
