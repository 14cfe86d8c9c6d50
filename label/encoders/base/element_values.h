#pragma once
// What the encoders read of the elements, as plain values. Every encoder takes an element through these
// readers, so element classes are read in this one place.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "label/element/canvas_window.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace orvane {

class KLine;
class KBox;
class KEllipse;
class KLabel;
class KImage;
class KTable;
class KBarcode;
class KBarcode2D;
class KDiamond;
class KPath;
class KWordArt;
class KGrid;
class KNutritionFacts;
class KLabelGrid;
class KBarcodeGrid;
class KBarcode2DGrid;
class KTriangle;

struct LineValues {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t width = 0;
  int32_t dashStyle = 0;
};

struct TableCellBorders {
  int32_t bottom = 1;
  int32_t right = 1;
};

struct TableValues {
  int32_t x = 0, y = 0;
  int32_t angle = 0;
  int32_t strokeWidth = 0;
  int32_t dashStyle = 0;
  std::vector<int32_t> columnWidths;
  std::vector<int32_t> rowHeights;
  std::vector<TableCellBorders> cells;  // row by row, columnWidths.size() a row
};

// Boxes, ellipses, diamonds and triangles: the element box in dots and its outline.
struct ShapeValues {
  kest::gfx::Point anchor;  // top-left of the dot bounds
  int32_t width = 0, height = 0;
  int32_t rotation = 0;
  int32_t strokeWidth = 0;
  int32_t cornerRadius = 0;  // boxes
  int32_t fill = -1;         // below 0: no fill
  int32_t dashStyle = 0;
  int32_t triangleKind = 0;  // triangles: 2 and 3 put the apex over the left edge
};

struct ImageValues {
  kest::gfx::Point anchor;
  int32_t width = 0, height = 0;
  int32_t rotation = 0;
  const uint8_t* bytes = nullptr;
  size_t length = 0;
};

struct Barcode2DValues {
  std::u16string kind;  // "QR Code", "Data Matrix", "PDF 417"
  std::u16string text;
  int32_t x = 0, y = 0;
  int32_t bottom = 0;  // bottom edge of the dot bounds
  int32_t moduleWidth = 1, moduleHeight = 1;
  int32_t level = 0;  // 0 L, 1 M, 2 Q, 3 H
  bool asGraphic = false;
  bool fitToBox = false;
  bool hasCentreImage = false;
  int32_t rotation = 0;
  // Whether the symbol holds the text (the drawn route draws it), built only when asked: ReadBarcode2D
  // leaves a call on the element, valid while the element is.
  std::function<bool()> encodable = [] { return true; };
};

// Whether a native 2D command may carry the symbol's text: not empty and held by the symbol. A printer
// refuses the whole label over a field it cannot encode, so such a symbol prints nothing.
bool NativeSymbolHoldsText(const Barcode2DValues& s);

// A bitmap that an element rendered of itself, placed at anchor (dots, before page rotation) and to be
// turned by rotation plus the page rotation.
struct ElementBitmap {
  kest::gfx::Bitmap bitmap;
  kest::gfx::Point anchor;
  kest::gfx::Point position;  // the bitmap's corner from the anchor before turning
  int32_t rotation = 0;
};

// Each reader returns false when the element gives nothing to encode.
bool ReadLine(const KLine& line, LineValues& out);
bool ReadTable(const KTable& table, TableValues& out);
bool ReadBox(const KBox& box, ShapeValues& out);
bool ReadEllipse(const KEllipse& ellipse, ShapeValues& out);
bool ReadDiamond(const KDiamond& diamond, ShapeValues& out);
bool ReadTriangle(const KTriangle& triangle, ShapeValues& out);
bool ReadImage(const KImage& image, ImageValues& out);
bool ReadBarcode2D(const KBarcode2D& symbol, Barcode2DValues& out);

// The canvas window of an element anchored at a sheet point with its own rotation
// (BaseEncoder::CanvasWindows).
using CanvasWindowSource = std::function<CanvasWindow(kest::gfx::Point anchor, int32_t elementRotation)>;

// The window that also notes the corner of the part it chose in partCorner, for a picture that
// starts at the element's corner; no window stays none.
CanvasWindow NotingPartCorner(CanvasWindow window, kest::gfx::Point& partCorner);

// The element's own bitmap (CreateBitmap), only the part that canvasWindows chooses when given;
// false when it gives none. With oneBit a symbol gives its 1-bit bitmap where it can (CreateRaster).
bool RenderElement(const KLabel& text, ElementBitmap& out, const CanvasWindowSource& canvasWindows = {});
bool RenderElement(const KBarcode& barcode, ElementBitmap& out, const CanvasWindowSource& canvasWindows = {},
                   bool oneBit = false);
bool RenderElement(const KBarcode2D& symbol, ElementBitmap& out, const CanvasWindowSource& canvasWindows = {},
                   bool oneBit = false);
bool RenderElement(const KGrid& grid, ElementBitmap& out, const CanvasWindowSource& canvasWindows = {});
bool RenderElement(const KNutritionFacts& panel, ElementBitmap& out, const CanvasWindowSource& canvasWindows = {});
bool RenderElement(const KLabelGrid& grid, ElementBitmap& out, const CanvasWindowSource& canvasWindows = {});
bool RenderElement(const KBarcodeGrid& grid, ElementBitmap& out, const CanvasWindowSource& canvasWindows = {});
bool RenderElement(const KBarcode2DGrid& grid, ElementBitmap& out, const CanvasWindowSource& canvasWindows = {});
bool RenderElement(const KPath& path, ElementBitmap& out, const CanvasWindowSource& canvasWindows = {});
bool RenderElement(const KWordArt& wordArt, ElementBitmap& out, const CanvasWindowSource& canvasWindows = {});

}  // namespace orvane
