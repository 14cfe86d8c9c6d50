#pragma once
// Builders of the 2D symbols (QR's in barcode/qr/, PDF417's in barcode/pdf417/, all on the module
// grid of module_layout.h): the value is encoded as its UTF-8 bytes, one rectangle of moduleWidth x
// moduleHeight (each at least 1) is drawn per dark module from (0, 0), the symbol is fitted to
// targetSize (null or a non-positive value: natural size) and the human-readable text (displayText,
// or the value when that is empty) is added for textPosition 1 to 4. No quiet zone is drawn. Each
// returns false, the path untouched, when the value gives no bytes, the encoder refuses it or the
// symbol would be larger than kMaxSymbolExtent.

#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

// ECC200 at the smallest size that holds the bytes, ASCII encodation throughout.
bool BuildDataMatrixPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                         const std::u16string& displayText, int32_t moduleWidth, int32_t moduleHeight,
                         uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                         float fontSize, const BarcodeFont& font);

}  // namespace BarcodeLib
