#pragma once
// Linear barcode of a label template (element code 22): a symbology by name, the text to encode, an
// optional human-readable line, bar and background colours, a quiet zone and a rotation. The symbol
// is built anew by the symbology dispatch for each drawing, bitmap and SVG text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "label/barcode/symbol_drawing.h"
#include "label/element/fixed_record.h"
#include "label/barcode/k_symbol_element.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

class KBarcode : public KSymbolElement {
 public:
  static constexpr size_t kRecordSize = 568;
  static constexpr size_t kPageRecordSize = 196;

  // From the record at the output dpi, with the module width rescaled from the template resolution
  // of the page record; bytes beyond either size read as zero.
  KBarcode(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record, size_t size);

  // Nothing when there is no symbol (see BuildSymbol).
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  void WriteSvg(std::string& out) override;

  // The unrotated symbol in black and white (or white on black for a light-on-dark element) in a
  // 24-bit bitmap holding its bounds and quiet zone; offset receives the bitmap's corner relative to
  // the element's dot position, turned by the rotation. A null bitmap when there is no symbol.
  // With a window only that part of the bitmap is made, and offset gives the part's corner.
  kest::gfx::Bitmap CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window = {}) const;

  // Builds the symbol into path with its bars from (0, 0): false when the text, the symbology, the
  // module width or the bar height is missing, or the symbology does not build it.
  bool BuildSymbol(BarcodeLib::BarcodePath& path) const;

  // Design units (0.1 mm).
  int32_t moduleWidthDesign = 0;
  int32_t barHeightDesign = 0;
  int32_t textSpacingXDesign = 0;
  int32_t textSpacingYDesign = 0;
  // Dots.
  int32_t moduleWidth = 0;  // narrow bar or module
  int32_t barHeight = 0;
  int32_t textSpacingX = 0;  // human-readable line: offset along the bars (above, below) or gap (left, right)
  int32_t textSpacingY = 0;  // gap from the bars (above, below) or offset (left, right)
  int32_t guardExtension = 0;
  int32_t rotation = 0;  // degrees 0..359 (NormalizeRotation); every value but 0 turns it
  int32_t barColor = 0;         // COLORREF
  int32_t backgroundColor = 0;  // COLORREF; negative: transparent
  int32_t quietZone = 0;
  float wideRatio = 0;
  uint8_t checkDigit = 0;
  uint8_t showStartStop = 0;  // "*" around the Code 39 text
  uint8_t graphicOnly = 0;    // the encoders never write a native barcode command
  uint8_t rulesKind = 0;       // kind of the content rule; 0: not used
  uint8_t registration = 0;   // kept for the loader, not used here
  uint8_t fitToBox = 0;       // the symbol is stretched to the element's width and height
  uint8_t textPosition = 0;   // 1 above, 2 below, 3 left, 4 right; other: no line
  uint8_t textAlignment = 0;

 private:
  KBarcode(int32_t dpi, int32_t templateDpi, const FixedRecord<kRecordSize>& record);
  SymbolPlacement Placement() const;
};

}  // namespace orvane
