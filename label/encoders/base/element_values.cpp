/*
 * Copies what the encoders need out of the label elements into plain structs, and lets elements
 * that draw themselves hand over a bitmap with its placement. Readers return false only for an
 * image without current bytes or a table without cells. Rendering goes through two templates:
 * symbols keep their own rotation for the encoder to apply, while other pictures arrive already
 * turned. Image bytes and the encodable call still refer to the element, so it must outlive the
 * values read from it.
 */
#include "label/encoders/base/element_values.h"

#include <algorithm>

#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/element/dot_math.h"
#include "label/grid/k_barcode_2d_grid.h"
#include "label/grid/k_barcode_grid.h"
#include "label/grid/k_grid.h"
#include "label/grid/k_label_grid.h"
#include "label/image/k_image.h"
#include "label/line/k_line.h"
#include "label/nutrition/k_nutrition_facts.h"
#include "label/path/k_path.h"
#include "label/shape/k_box.h"
#include "label/shape/k_diamond.h"
#include "label/shape/k_ellipse.h"
#include "label/shape/k_triangle.h"
#include "label/table/k_table.h"
#include "label/word_art/k_word_art.h"

namespace orvane {

namespace {

// Shapes, images, symbols and drawings all take their anchor from here, so a change to the bounds'
// corner moves every one of them.
kest::gfx::Point TopLeft(const KElement& element) {
  KRect bounds;
  element.GetDotBounds(bounds);
  return {bounds.left, bounds.top};
}

// Leaves cornerRadius and triangleKind as they were in out. ReadBox and ReadTriangle set their own
// one afterwards; for the other shapes these fields hold whatever the caller passed in.
void ReadShape(const KShape& shape, ShapeValues& out) {
  out.anchor = TopLeft(shape);
  out.width = shape.widthDots;
  out.height = shape.heightDots;
  out.rotation = shape.rotation;
  out.strokeWidth = shape.strokeWidthDots;
  out.fill = shape.fillColor;
  out.dashStyle = shape.dashStyle;
}

}  // namespace

bool ReadLine(const KLine& line, LineValues& out) {
  // The values are matched to the members of LineValues by position. All are int32_t, so
  // reordering that struct would mix up coordinates without a compile error.
  out = LineValues{line.x1Dots, line.y1Dots, line.x2Dots, line.y2Dots, line.strokeWidthDots, line.dashStyle};
  return true;
}

bool ReadBox(const KBox& box, ShapeValues& out) {
  ReadShape(box, out);
  out.cornerRadius = box.cornerRadiusDots;
  return true;
}

bool ReadEllipse(const KEllipse& ellipse, ShapeValues& out) {
  ReadShape(ellipse, out);
  return true;
}

bool ReadDiamond(const KDiamond& diamond, ShapeValues& out) {
  ReadShape(diamond, out);
  return true;
}

bool ReadTriangle(const KTriangle& triangle, ShapeValues& out) {
  ReadShape(triangle, out);
  out.triangleKind = triangle.triangleKind;
  return true;
}

bool ReadImage(const KImage& image, ImageValues& out) {
  // Checked before anything is written, so out is unchanged when the result is false.
  if (!image.HasCurrentBytes()) return false;
  out.anchor = TopLeft(image);
  out.width = image.widthDots;
  out.height = image.heightDots;
  out.rotation = image.rotation;
  // The struct only points at the bytes and does not own them; length must be read from the same
  // element state as the pointer.
  out.bytes = image.CurrentBytes();
  out.length = image.CurrentLength();
  return true;
}

// The empty text is tested first because encodable() builds the whole symbol to find its answer.
bool NativeSymbolHoldsText(const Barcode2DValues& s) { return !s.text.empty() && s.encodable(); }

bool ReadBarcode2D(const KBarcode2D& symbol, Barcode2DValues& out) {
  out.kind = symbol.symbology;
  out.text = symbol.text;
  // Unlike the shapes, the position comes from the element's own fields; only the bottom edge is
  // taken from the dot bounds.
  out.x = symbol.xDots;
  out.y = symbol.yDots;
  KRect bounds;
  symbol.GetDotBounds(bounds);
  out.bottom = bounds.bottom;
  out.moduleWidth = symbol.moduleWidth;
  out.moduleHeight = symbol.moduleHeight;
  out.level = symbol.qrLevel;
  out.asGraphic = symbol.graphicOnly != 0;
  out.fitToBox = symbol.fitToBox != 0;
  out.hasCentreImage = symbol.HasLogo();
  out.rotation = symbol.rotation;
  // The native route refuses what the drawn route cannot draw: text the symbol cannot hold.
  out.encodable = [&symbol] {
    // The marks are thrown away: only whether they could be built counts. Nothing is cached, so
    // each call builds the symbol again.
    BarcodeLib::BarcodeRects marks;
    return symbol.BuildShown(marks);
  };
  return true;
}

// partCorner is held by reference and written only when the returned window is called. It must
// outlive that window and be read after rendering: a part chosen at (40, 0) leaves (40, 0) there.
// Without a window it keeps its value.
CanvasWindow NotingPartCorner(CanvasWindow window, kest::gfx::Point& partCorner) {
  if (!window) return window;
  return [inner = std::move(window), &partCorner](const kest::gfx::Rect& canvas) {
    const kest::gfx::Rect part = inner(canvas);
    partCorner = {part.x, part.y};
    return part;
  };
}

namespace {

// A symbol's bitmap placed at its bounds' corner moved by the offset the element reports.
template <typename Symbol>
bool RenderSymbol(const Symbol& symbol, ElementBitmap& out, const CanvasWindowSource& canvasWindows, bool oneBit) {
  // CreateRaster or CreateBitmap fills the offset, so the anchor can be worked out only after that
  // call.
  kest::gfx::Point offset;
  const kest::gfx::Point corner = TopLeft(symbol);
  const CanvasWindow window = canvasWindows ? canvasWindows(corner, symbol.rotation) : CanvasWindow{};
  out.bitmap = oneBit ? symbol.CreateRaster(offset, window) : symbol.CreateBitmap(offset, window);
  // By now out.bitmap has been replaced, while the anchor and rotation are still the old ones; use
  // none of them after false.
  if (out.bitmap.IsNull()) return false;
  // The offset goes into the anchor itself: corner (100, 50) with offset (8, 0) gives anchor (108,
  // 50). RenderDrawing keeps the two apart instead.
  out.anchor = {AddDots(corner.x, offset.x), AddDots(corner.y, offset.y)};
  out.rotation = symbol.rotation;
  return true;
}

}  // namespace

// The header only forward-declares the element classes, so the templates are instantiated here,
// where the full classes are included.
bool RenderElement(const KBarcode& barcode, ElementBitmap& out, const CanvasWindowSource& canvasWindows, bool oneBit) {
  return RenderSymbol(barcode, out, canvasWindows, oneBit);
}
bool RenderElement(const KBarcode2D& symbol, ElementBitmap& out, const CanvasWindowSource& canvasWindows, bool oneBit) {
  return RenderSymbol(symbol, out, canvasWindows, oneBit);
}

namespace {

// An element's own picture (grids, panels, paths, word art) anchored at the top-left of its bounds,
// only the part that canvasWindows chooses; the picture holds any turn of the element's own, so only
// the page turns it.
template <typename Element>
bool RenderDrawing(const Element& element, ElementBitmap& out, const CanvasWindowSource& canvasWindows) {
  const kest::gfx::Point corner = TopLeft(element);
  kest::gfx::Point offset;
  // The window is asked for with rotation 0 because the picture already holds the element's turn;
  // passing the element's rotation would count it twice.
  out.bitmap = element.CreateBitmap(offset, canvasWindows ? canvasWindows(corner, 0) : CanvasWindow{});
  if (out.bitmap.IsNull()) return false;
  out.anchor = corner;
  // Kept apart from the anchor, so that the encoder can turn the part's corner about the anchor
  // together with the bitmap.
  out.position = offset;
  out.rotation = 0;
  return true;
}

}  // namespace

bool RenderElement(const KGrid& grid, ElementBitmap& out, const CanvasWindowSource& canvasWindows) {
  return RenderDrawing(grid, out, canvasWindows);
}
bool RenderElement(const KNutritionFacts& panel, ElementBitmap& out, const CanvasWindowSource& canvasWindows) {
  return RenderDrawing(panel, out, canvasWindows);
}
bool RenderElement(const KLabelGrid& grid, ElementBitmap& out, const CanvasWindowSource& canvasWindows) {
  return RenderDrawing(grid, out, canvasWindows);
}
bool RenderElement(const KBarcodeGrid& grid, ElementBitmap& out, const CanvasWindowSource& canvasWindows) {
  return RenderDrawing(grid, out, canvasWindows);
}
bool RenderElement(const KBarcode2DGrid& grid, ElementBitmap& out, const CanvasWindowSource& canvasWindows) {
  return RenderDrawing(grid, out, canvasWindows);
}
bool RenderElement(const KPath& path, ElementBitmap& out, const CanvasWindowSource& canvasWindows) {
  return RenderDrawing(path, out, canvasWindows);
}
bool RenderElement(const KWordArt& wordArt, ElementBitmap& out, const CanvasWindowSource& canvasWindows) {
  return RenderDrawing(wordArt, out, canvasWindows);
}

bool ReadTable(const KTable& table, TableValues& out) {
  if (!table.HasCells()) return false;
  out.x = table.xDots;
  out.y = table.yDots;
  out.angle = table.rotation;
  // A ruling under one dot shows one pixel wide on the label.
  out.strokeWidth = std::max(table.strokeWidthDots, 1);
  out.dashStyle = table.dashStyle;
  out.columnWidths = table.columnWidthsDots;
  out.rowHeights = table.rowHeightsDots;
  // A reused struct would otherwise keep the old borders in front of the new ones and shift every
  // cell.
  out.cells.clear();
  out.cells.reserve(table.cells.size());
  // Keeps the table's cell order, so a cell's index is row * columns + column: with 3 columns,
  // index 4 is row 1, column 1.
  for (const TableCell& cell : table.cells) out.cells.push_back(TableCellBorders{cell.bottom, cell.right});
  return true;
}

}  // namespace orvane
