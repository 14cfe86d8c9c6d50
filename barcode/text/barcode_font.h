#pragma once
// The font of a symbol's human-readable text, as the barcode elements take it from their font block.

#include <cstdint>
#include <string>

namespace BarcodeLib {

struct BarcodeFont {
  std::u16string faceName;
  int32_t style = 0;  // style bits: 1 bold, 2 italic, 4 underline, 8 strike-out
  int32_t width = 0;  // horizontal scale in ten-thousandths; below 1: unscaled

  // width / 10000 when width is 1 or more, else 1.
  float HorizontalScale() const { return width >= 1 ? static_cast<float>(width) / 10000.0f : 1.0f; }
};

}  // namespace BarcodeLib
