#pragma once
// 2D symbol of a label template (element code 23): "QR Code", "PDF 417" or "Data Matrix" with its
// symbology parameters, an optional human-readable line, colours, a quiet zone, a rotation and an
// optional logo in the middle. The symbol is built anew for each drawing, bitmap and SVG text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "label/barcode/k_symbol_element.h"
#include "label/barcode/symbol_drawing.h"
#include "label/element/fixed_record.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

class KBarcode2D : public KSymbolElement {
 public:
  static constexpr size_t kRecordSize = 576;

  // From the record at the output dpi, with the module sizes rescaled from the template resolution
  // of the page record; bytes beyond either size read as zero.
  KBarcode2D(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record, size_t size);

  // The picture behind the record's texts: when it decodes it becomes the logo.
  void LoadLogo(const uint8_t* picture, size_t length);

  // Builds the symbol into path with its modules from (0, 0): false when the text, the symbology or
  // a module size is missing, or the symbology does not build it. The logo shows over the symbol: in
  // its colours in the drawing (also in mono), in black and white in the encoders' bitmap.
  bool BuildSymbol(BarcodeLib::BarcodePath& path) const override;

  bool HasLogo() const { return !logo.IsNull(); }

  // Design units (0.1 mm).
  int32_t moduleWidthDesign = 0;
  int32_t moduleHeightDesign = 0;
  int32_t textSpacingXDesign = 0;
  int32_t textSpacingYDesign = 0;
  uint8_t graphicOnly = 0;  // the encoders never write a native 2D command
  uint8_t qrAllowLarger = 0;
  uint8_t rulesKind = 0;      // kind of the content rule; 0: not used
  uint8_t registration = 0;  // kept for the loader, not used here
  uint8_t fitToBox = 0;      // the symbol is stretched to the element's width and height
  uint8_t textPosition = 0;  // 1 above, 2 below, 3 left, 4 right; other: no line
  uint8_t textAlignment = 0;
  // Dots.
  int32_t rotation = 0;  // degrees 0..359 (NormalizeRotation); every value but 0 turns it
  int32_t moduleWidth = 0;
  int32_t moduleHeight = 0;
  int32_t textSpacingX = 0;
  int32_t textSpacingY = 0;
  int32_t qrLevel = 0;          // 0-3: L, M, Q, H
  int32_t qrVersion = 0;        // 0: the smallest that fits
  int32_t qrMask = 0;           // -1: lowest penalty
  int32_t darkColor = 0;        // COLORREF
  int32_t backgroundColor = 0;  // COLORREF; negative: transparent
  int32_t quietZone = 0;
  int32_t pdfLevel = 0;    // 1-8; other: automatic
  int32_t pdfColumns = 0;  // 1-30; other: automatic
  int32_t pdfRows = 0;     // 1-88 (plus 2); other: automatic
  kest::gfx::Bitmap logo;  // null: none

 private:
  KBarcode2D(int32_t dpi, int32_t templateDpi, const FixedRecord<kRecordSize>& record);
  SymbolPlacement Placement() const override;
  bool HasBitmapOverlay() const override { return HasLogo(); }
  void DrawOverlay(kest::gfx::Graphics& graphics, int32_t symbolWidth, int32_t symbolHeight) override;
  void DrawBitmapOverlay(kest::gfx::Bitmap& bitmap, const kest::gfx::Rect& r, int32_t symbolWidth,
                         int32_t symbolHeight) const override;
  void AppendOverlaySvg(std::string& out, int32_t symbolWidth, int32_t symbolHeight) const override;
};

}  // namespace orvane
