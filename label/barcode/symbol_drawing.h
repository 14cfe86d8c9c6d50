#pragma once
// A built symbol placed, coloured and written: what the barcode and the 2D symbol elements share.
// The symbol's path holds its marks (bars or modules) and text from (0, 0), in dots.

#include <cstddef>
#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "barcode/path/barcode_rects.h"
#include "barcode/text/barcode_font.h"
#include "label/element/canvas_window.h"
#include "label/element/font_block.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/graphics.h"

namespace orvane {

// The template resolution of a page record; 0 when the record is too short to hold it.
int32_t PageTemplateDpi(const uint8_t* page, size_t pageSize);

// A module width stored at the template resolution, at the output resolution: the stored value at
// equal resolutions, else MulDiv (stored, dpi, templateDpi) and 1 when that is not positive.
int32_t ScaledModuleWidth(int32_t stored, int32_t dpi, int32_t templateDpi);

// The font of the human-readable line from the element's font block.
BarcodeLib::BarcodeFont SymbolFont(const FontBlock& font);

// Where and how a symbol is shown.
struct SymbolPlacement {
  int32_t x = 0;  // dots
  int32_t y = 0;
  int32_t quietZone = 0;         // dots added around the path's bounds
  int32_t rotation = 0;          // degrees about (x, y); every value but 0 turns it
  int32_t markColor = 0;         // COLORREF of bars or dark modules
  int32_t backgroundColor = -1;  // COLORREF; negative: transparent
};

// Saves the graphics state and turns the drawing about the symbol's corner for a rotation other than 0;
// the destructor restores it.
class SymbolRotation {
 public:
  SymbolRotation(kest::gfx::Graphics& graphics, const SymbolPlacement& placement);
  ~SymbolRotation();
  SymbolRotation(const SymbolRotation&) = delete;
  SymbolRotation& operator=(const SymbolRotation&) = delete;

 private:
  kest::gfx::Graphics& graphics_;
  bool rotated_;
  kest::gfx::GraphicsState state_ = 0;
};

// Moves the path to (x, y) and fills it and its background (the bounds grown by the quiet zone) in
// the element's colours, or in black and white for mono: black marks without a background, or white
// marks on black when the background is darker than the marks. A background equal to the marks
// counts as none. The caller turns the drawing.
void FillSymbol(bool mono, kest::gfx::Graphics& graphics, BarcodeLib::BarcodePath& path,
                const SymbolPlacement& placement);

// Moves the path (marks and text) by (dx, dy).
void MovePath(BarcodeLib::BarcodePath& path, int32_t dx, int32_t dy);

// Black and white output shows light marks on a dark background as white on black.
bool IsLightOnDark(const SymbolPlacement& placement);

// The rectangle a symbol bitmap covers, relative to the symbol's position: the path's bounds grown by
// the quiet zone, or the part of them that the window chooses.
kest::gfx::Rect SymbolBitmapRect(const BarcodeLib::BarcodePath& path, int32_t quietZone,
                                 const CanvasWindow& window);

// The unrotated symbol in a new 24-bit bitmap of its bounds and quiet zone, black marks on white, or
// white on black when the background is darker than the marks; the path is moved to the bitmap. With a
// window only that part of the bounds is made. r receives the rectangle the bitmap covers, relative to
// the symbol's position. Null when the bitmap cannot be made or the window is empty.
kest::gfx::Bitmap RenderSymbolBitmap(BarcodeLib::BarcodePath& path, const SymbolPlacement& placement,
                                     kest::gfx::Rect& r, const CanvasWindow& window = {});

// RenderSymbolBitmap's picture of a symbol whose marks lie on whole pixels, the marks written straight
// into the rows. With oneBit it is 1-bit (0 black, row padding white): with a text line, the 24-bit
// picture at the automatic threshold (SymbolTextRaster). Without oneBit it is 24-bit, the text filled
// over the marks as RenderSymbolBitmap fills it (the text is moved to the bitmap).
kest::gfx::Bitmap RenderSymbolRows(BarcodeLib::BarcodeRects& marks, const SymbolPlacement& placement, bool oneBit,
                                   kest::gfx::Rect& r, const CanvasWindow& window = {});

// The corner (r.x, r.y) of a symbol bitmap, turned about (0, 0) by a rotation other than 0 and
// rounded half away from zero.
kest::gfx::Point RotatedBitmapOffset(const kest::gfx::Rect& r, int32_t rotation);

// Appends the background "<rect" (when there is one) and the "<path" of the marks moved to (x, y),
// both turned about (x, y) for a rotation other than 0.
void AppendSymbolSvg(std::string& out, BarcodeLib::BarcodePath& path, const SymbolPlacement& placement);

}  // namespace orvane
