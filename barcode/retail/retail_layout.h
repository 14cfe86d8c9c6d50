#pragma once
// EAN and UPC drawn as retail symbols: guard bars that reach further than the data bars and digits in
// groups between the guards, the leading digit (and the UPC check digit) outside the bars.

#include <cstdint>
#include <string>

#include "barcode/linear/linear_request.h"
#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

// Each lays out the module pattern ('1' dark) of its symbology: guard runs guardExtension longer
// (upwards for text above, else downwards; scaled by barHeight / target height when a target height
// is given), fitted to targetSize, then the digits of text when textPosition is 1 or 2 and text has
// the symbology's length. The check digit (the last) is drawn only with checkDigit. False, the path
// untouched, only for geometry out of range; otherwise true.
bool AddEan8Bars(BarcodePath& path, const TargetSize* targetSize, const std::u16string& text,
                 const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight, int32_t guardExtension,
                 uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font, bool checkDigit);
bool AddEan13Bars(BarcodePath& path, const TargetSize* targetSize, const std::u16string& text,
                  const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight, int32_t guardExtension,
                  uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font,
                  bool checkDigit);
bool AddUpcABars(BarcodePath& path, const TargetSize* targetSize, const std::u16string& text,
                 const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight, int32_t guardExtension,
                 uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font, bool checkDigit);
bool AddUpcEBars(BarcodePath& path, const TargetSize* targetSize, const std::u16string& text,
                 const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight, int32_t guardExtension,
                 uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font, bool checkDigit);

// Encode value (completed with its check digit when one digit short) and lay it out as above. False,
// the path untouched, when the encoder refuses the value or it encodes to nothing.
// They read the value, module width, bar height, check digit, guard extension and the text's position,
// offset and font of the request.
bool BuildEan8Path(const LinearRequest& request);
bool BuildEan13Path(const LinearRequest& request);
bool BuildUpcAPath(const LinearRequest& request);
bool BuildUpcEPath(const LinearRequest& request);

}  // namespace BarcodeLib
