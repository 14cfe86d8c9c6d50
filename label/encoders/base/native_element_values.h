#pragma once
// What the encoders with native text and barcode commands read of texts and 1D barcodes.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gfx/geometry.h"

namespace orvane {

class KLabel;
class KBarcode;

struct TextValues {
  std::u16string text;
  kest::gfx::Point anchor;  // top-left of the dot bounds
  int32_t rotation = 0;
  int32_t fontHeight = 0;  // dots
  bool bold = false;
  bool underline = false;
  bool singleLine = false;
  bool autoSize = false;    // drawn at its natural size from the corner
  bool fitToWidth = false;  // a line wider than the box is compressed to it
  bool inverse = false;
};

struct BarcodeValues {
  std::u16string symbology;  // "Code 128", "EAN 13", ...
  std::u16string text;
  kest::gfx::Point anchor;  // top-left of the dot bounds
  int32_t rotation = 0;
  int32_t moduleWidth = 1;  // narrow element, dots
  float wideRatio = 0;
  int32_t barHeight = 0;     // dots
  int32_t textPosition = 0;  // 0 none, 2 below, others elsewhere
  int32_t textAlignment = 0; // 0 left, 1 centre, 2 right
  bool asGraphic = false;
  bool fitToBox = false;
  // Whether the symbology builds the text (the drawn route draws it), asked only when needed: ReadBarcode
  // leaves a call on the element, valid while the element is.
  std::function<bool()> encodable = [] { return true; };
};

// Whether a native barcode command may carry the barcode's text: the symbology builds it. A printer
// refuses the label over data its symbology refuses, so such a barcode prints nothing; the drop is
// reported as on the drawn route.
bool NativeBarcodeHoldsText(const BarcodeValues& barcode);

// Each reader returns false when the element gives nothing to encode.
bool ReadText(const KLabel& text, TextValues& out);
bool ReadBarcode(const KBarcode& barcode, BarcodeValues& out);

}  // namespace orvane
