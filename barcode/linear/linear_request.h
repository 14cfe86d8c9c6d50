#pragma once
// The arguments of a 1D symbol build, from the dispatch down to the bar layout.

#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

struct TargetSize;

struct LinearRequest {
  BarcodePath& path;
  const TargetSize* targetSize;
  const std::u16string& value;
  const std::u16string& displayText;
  int32_t moduleWidth;
  int32_t barHeight;
  bool checkDigit;
  bool showStartStop;
  float wideRatio;
  uint8_t textPosition;
  uint8_t textAlignment;
  float textOffsetX;
  float textOffsetY;
  float fontSize;
  const BarcodeFont& font;
  int32_t guardExtension = 0;  // EAN and UPC guard bars only
};

}  // namespace BarcodeLib
