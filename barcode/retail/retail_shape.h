#pragma once
// The fixed shapes of the four retail symbols: module runs with their guard bars, and where the digits
// stand. Positions and spans are in modules of the fitted symbol.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib::retail {

struct ModuleRun {
  int modules = 0;
  bool guard = false;  // guard runs use the long bars
};

// Digits first .. last (0-based) spread from start over span; the first digit's left edge on start,
// the last digit's right edge on start + span.
struct DigitGroup {
  size_t first = 0;
  size_t last = 0;
  float start = 0;
  float span = 0;
};

inline constexpr size_t kNoDigit = SIZE_MAX;

struct RetailShape {
  size_t textLength = 0;
  std::array<ModuleRun, 5> runs{};
  std::array<DigitGroup, 2> groups{};
  size_t groupCount = 0;
  size_t leftDigit = kNoDigit;   // the digit left of the bars, its right edge 2 modules before them
  size_t rightDigit = kNoDigit;  // the digit right of the bars, its left edge 2 modules after them
  bool smallOutsideDigits = false;  // outside digits at 0.7 of the font size
};

const RetailShape& Ean8Shape();
const RetailShape& Ean13Shape();
const RetailShape& UpcAShape();
const RetailShape& UpcEShape();

// Bars, fit and digits of one shape (see retail_layout.h).
bool LayOutRetail(const RetailShape& shape, BarcodePath& path, const TargetSize* targetSize,
                  const std::u16string& text, const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight,
                  int32_t guardExtension, uint8_t textPosition, float textOffsetY, float fontSize,
                  const BarcodeFont& font, bool checkDigit);

// The digits of text (of the shape's length) below or above the fitted bars.
void AddRetailDigits(const RetailShape& shape, BarcodePath& path, const TargetSize* targetSize,
                     const std::u16string& text, int32_t moduleWidth, size_t moduleCount, uint8_t textPosition,
                     float textOffsetY, float fontSize, const BarcodeFont& font, bool checkDigit);

}  // namespace BarcodeLib::retail
