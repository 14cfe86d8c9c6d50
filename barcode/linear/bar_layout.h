#pragma once
// Bars of the linear symbols from their patterns, fitted to a target size, with their text.

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

// Largest width or height of a symbol in device units. Layouts refuse larger geometry (and negative
// sizes), which only a damaged template gives, with false and the path untouched.
inline constexpr int64_t kMaxSymbolExtent = int64_t(1) << 20;

bool IsSymbolExtent(int64_t value);

// True where textPosition (1 to 4) puts a text line by the bars.
inline bool ShowsTextLine(uint8_t textPosition) { return textPosition >= 1 && textPosition <= 4; }

// The common end of every layout once the bars of path (width x height) are in: the nominal box
// becomes the bounds, the bars are fitted to targetSize and the text, when textPosition is 1 to 4,
// is placed by AddBarcodeText (noWrap: every line unbroken).
void FinishSymbolLayout(const std::vector<int>& segments, int32_t moduleCount, BarcodePath& path,
                        const TargetSize* targetSize, const std::u16string& text, uint8_t textPosition,
                        uint8_t textAlignment, float textOffsetX, float textOffsetY, float fontSize,
                        const BarcodeFont& font, bool noWrap);

// One module of moduleWidth per pattern character, '1' dark.
bool AddModuleBars(const std::vector<int>& segments, BarcodePath& path, const TargetSize* targetSize,
                   const std::u16string& text, const std::u16string& pattern, int32_t moduleWidth,
                   int32_t barHeight, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                   float textOffsetY, float fontSize, const BarcodeFont& font);

// Alternating bars and spaces from a bar, '1' wide (moduleWidth x wideRatio rounded half away from
// zero), '0' narrow (moduleWidth).
bool AddWideNarrowBars(const std::vector<int>& segments, BarcodePath& path, const TargetSize* targetSize,
                       const std::u16string& text, const std::u16string& pattern, int32_t moduleWidth,
                       int32_t barHeight, float wideRatio, uint8_t textPosition, uint8_t textAlignment,
                       float textOffsetX, float textOffsetY, float fontSize, const BarcodeFont& font);

// POSTNET bars, one every 2 x moduleWidth: '1' tall (9 x moduleWidth), others short (4 x moduleWidth)
// on the same bottom line.
bool AddPostnetBars(const std::vector<int>& segments, BarcodePath& path, const TargetSize* targetSize,
                    const std::u16string& text, const std::u16string& pattern, int32_t moduleWidth,
                    uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                    float fontSize, const BarcodeFont& font);

}  // namespace BarcodeLib
