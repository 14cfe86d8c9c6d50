#pragma once
// What the barcode and the 2D symbol elements share: their box, the font of the human-readable
// line, the symbology and data-source names, the texts bound per print record, and the placement
// and drawing of the built symbol in the drawing, the encoders' bitmap and SVG.

#include <cstddef>
#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "label/barcode/symbol_drawing.h"
#include "label/element/canvas_window.h"
#include "label/element/font_block.h"
#include "label/element/k_element.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

// Offsets of the shared fields in an element record.
struct SymbolRecordLayout {
  size_t box;  // x, y, width, height: four int32 in 0.01 mm
  size_t font;
  size_t symbology;   // 50-byte UTF-8 name
  size_t dataSource;  // 50-byte UTF-8 name
};

class KSymbolElement : public KElement {
 public:
  // The texts behind the record, UTF-8. A non-empty default content becomes the text and the
  // default text; a non-empty rule text becomes the content rule.
  void LoadDefaultContent(const uint8_t* utf8, size_t length);
  void LoadContentRules(const uint8_t* utf8, size_t length);

  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;

  // Nothing when there is no symbol (see BuildSymbol).
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  void WriteSvg(std::string& out) override;

  // The unrotated symbol in black and white (or white on black for a light-on-dark element) in a
  // 24-bit bitmap holding its bounds and quiet zone; offset receives the bitmap's corner relative to
  // the element's dot position, turned by the rotation. With a window only that part of the bitmap
  // is made, and offset gives the part's corner. A null bitmap when there is no symbol.
  kest::gfx::Bitmap CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window = {}) const;
  // The same picture as CreateBitmap, in a 1-bit bitmap (0 black, row padding white) when no overlay
  // shows and every mark lies on whole pixels, else CreateBitmap's 24-bit bitmap. A text line, grey at
  // its edges, is taken at the automatic threshold of the whole picture: the bitmap is then what the
  // encoders' 1-bit conversion makes of CreateBitmap's.
  kest::gfx::Bitmap CreateRaster(kest::gfx::Point& offset, const CanvasWindow& window = {}) const;

  // Builds the symbol into path from (0, 0): false when there is nothing to build.
  virtual bool BuildSymbol(BarcodeLib::BarcodePath& path) const = 0;
  // BuildSymbol for printing: a text the symbol cannot be built from is reported to the print call
  // as an element left out.
  bool BuildShown(BarcodeLib::BarcodePath& path) const;

  // Design units (0.1 mm).
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // Dots.
  int32_t xDots = 0;
  int32_t yDots = 0;
  int32_t widthDots = 0;
  int32_t heightDots = 0;
  FontBlock font;  // its height in dots
  std::u16string dataSource;
  std::u16string contentRules;
  std::u16string text;         // encoded; set per print record by the binding
  std::u16string displayText;  // shown in place of the text when not empty
  std::u16string symbology;
  std::u16string defaultText;

 protected:
  // record holds every field of layout; its first byte is the enabled flag.
  KSymbolElement(int32_t kind, int32_t dpi, const uint8_t* record, const SymbolRecordLayout& layout);

  // Where and in which colours the symbol shows, with its rotation.
  virtual SymbolPlacement Placement() const = 0;
  // True when DrawBitmapOverlay draws anything.
  virtual bool HasBitmapOverlay() const { return false; }
  // What an element shows over its symbol (the 2D symbol's logo); the symbol is symbolWidth x
  // symbolHeight before placement. The drawing is turned already; the bitmap starts at r's corner.
  virtual void DrawOverlay(kest::gfx::Graphics& graphics, int32_t symbolWidth, int32_t symbolHeight) {}
  virtual void DrawBitmapOverlay(kest::gfx::Bitmap& bitmap, const kest::gfx::Rect& r, int32_t symbolWidth,
                                 int32_t symbolHeight) const {}
  virtual void AppendOverlaySvg(std::string& out, int32_t symbolWidth, int32_t symbolHeight) const {}

 private:
  kest::gfx::Bitmap RenderBitmap(kest::gfx::Point& offset, const CanvasWindow& window, bool oneBit) const;
};

}  // namespace orvane
