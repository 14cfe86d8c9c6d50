#pragma once
// The QR builder of the 2D symbols, on the terms of barcode/matrix/matrix_builders.h: the value as
// its UTF-8 bytes, one rectangle per dark module, fitted to targetSize, with its human-readable text.

#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

// qrLevel 0-3 (L, M, Q, H); qrVersion 0 (smallest that fits) or 1-40; qrAllowLarger lets the version
// grow when the data does not fit it; qrMask -1 (lowest penalty) or 0-7.
bool BuildQrPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                 const std::u16string& displayText, int32_t moduleWidth, int32_t moduleHeight, uint8_t textPosition,
                 uint8_t textAlignment, float textOffsetX, float textOffsetY, float fontSize, const BarcodeFont& font,
                 int32_t qrLevel, int32_t qrVersion, bool qrAllowLarger, int32_t qrMask);

}  // namespace BarcodeLib
