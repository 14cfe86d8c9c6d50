#pragma once
// Builders of the 2D symbols: the value is encoded as its UTF-8 bytes, one rectangle of
// moduleWidth x moduleHeight (each at least 1) is drawn per dark module from (0, 0), the symbol is
// fitted to targetSize (null or a non-positive value: natural size) and the human-readable text
// (displayText, or the value when that is empty) is added for textPosition 1 to 4. No quiet zone is
// drawn. Each returns false, the path untouched, when the value gives no bytes, the encoder refuses
// it or the symbol would be larger than kMaxSymbolExtent.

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

// pdfLevel 1-8 sets error level pdfLevel - 1, pdfColumns 1-30 the data columns, pdfRows 1-88 the
// rows (pdfRows + 2); other values leave each to the encoder. Also false when the data does not fit
// a symbol.
bool BuildPdf417Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                     const std::u16string& displayText, int32_t moduleWidth, int32_t moduleHeight, uint8_t textPosition,
                     uint8_t textAlignment, float textOffsetX, float textOffsetY, float fontSize,
                     const BarcodeFont& font, int32_t pdfLevel, int32_t pdfColumns, int32_t pdfRows);

// ECC200 at the smallest size that holds the bytes, ASCII encodation throughout.
bool BuildDataMatrixPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                         const std::u16string& displayText, int32_t moduleWidth, int32_t moduleHeight,
                         uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                         float fontSize, const BarcodeFont& font);

}  // namespace BarcodeLib
