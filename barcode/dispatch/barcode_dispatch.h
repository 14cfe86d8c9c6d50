#pragma once
// The doors into the symbologies: a symbology name (compared without regard to case) and a value
// become a filled barcode path. Lengths are device units of the output.

#include <cstdint>
#include <string>

#include "barcode/dispatch/barcode_text_rules.h"
#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

// Whether a 1D (2D) symbol builder knows the name.
bool IsKnownSymbology(const std::u16string& symbology);
bool IsKnown2DSymbology(const std::u16string& symbology);

// A 1D symbol. targetSize (may be null) stretches the symbol to exactly that size when both values
// are positive. displayText (may be empty) is shown in place of the value (not by EAN and UPC).
// textPosition 0 none, 1 above, 2 below, 3 left, 4 right; textAlignment 0 start, 1 end, 2 centre,
// 3 spread, 4 per symbol character. Each builder uses the arguments that apply to its symbology.
// False, the path untouched, for an unknown name, a value the encoder refuses or that encodes to
// nothing.
bool BuildBarcodePath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& symbology,
                      const std::u16string& value, const std::u16string& displayText, int32_t moduleWidth,
                      int32_t barHeight, bool checkDigit, bool showStartStop, float wideRatio,
                      int32_t guardExtension, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                      float textOffsetY, float fontSize, const BarcodeFont& font);

// A 2D symbol: "QR Code", "PDF 417" or "Data Matrix". False for any other name and when the
// symbology's builder fails.
bool Build2DBarcodePath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& symbology,
                        const std::u16string& value, const std::u16string& displayText, int32_t moduleWidth,
                        int32_t moduleHeight, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                        float textOffsetY, float fontSize, const BarcodeFont& font, int32_t qrLevel,
                        int32_t qrVersion, bool qrAllowLarger, int32_t qrMask, int32_t pdfLevel, int32_t pdfColumns,
                        int32_t pdfRows);

}  // namespace BarcodeLib
