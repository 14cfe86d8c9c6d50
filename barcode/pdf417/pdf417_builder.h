#pragma once
// The PDF417 builder of the 2D symbols, on the terms of barcode/matrix/matrix_builders.h: the value
// as its UTF-8 bytes, one rectangle per dark module, fitted to targetSize, with its human-readable
// text.

#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

// pdfLevel 1-8 sets error level pdfLevel - 1, pdfColumns 1-30 the data columns, pdfRows 1-88 the
// rows (pdfRows + 2); other values leave each to the encoder. Also false when the data does not fit
// a symbol.
bool BuildPdf417Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                     const std::u16string& displayText, int32_t moduleWidth, int32_t moduleHeight, uint8_t textPosition,
                     uint8_t textAlignment, float textOffsetX, float textOffsetY, float fontSize,
                     const BarcodeFont& font, int32_t pdfLevel, int32_t pdfColumns, int32_t pdfRows);

}  // namespace BarcodeLib
