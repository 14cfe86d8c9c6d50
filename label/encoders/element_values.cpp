/*
 * Copies what the encoders need from label elements into plain value structs, or renders a symbol
 * to a bitmap with its place on the label. The Read functions take sizes and positions in dots,
 * and the RenderElement overloads for symbols share RenderSymbol. A false result means the element
 * gives nothing to write, and the output value must not be used then.
 */
#include "label/encoders/element_values.h"

#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/element/dot_math.h"
#include "label/image/k_image.h"
#include "label/line/k_line.h"
#include "label/shape/k_box.h"
#include "label/shape/k_diamond.h"
#include "label/shape/k_ellipse.h"
#include "label/shape/k_triangle.h"

namespace orvane {

namespace {

// The corner comes from the bounds the element reports, not from a stored position.
kest::gfx::Point TopLeft(const KElement& element) {
  KRect bounds;
  element.GetDotBounds(bounds);
  return {bounds.left, bounds.top};
}

// Fills the fields the shapes have in common and leaves cornerRadius and triangleKind as they
// were. ReadBox and ReadTriangle set theirs afterwards; for the other shapes the caller should
// pass a fresh value.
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
  // The values are matched to the fields by position, so a change in the order of LineValues must
  // be repeated here. The end points are taken as stored, without the bounds.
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
  // Tested first, so an image without current bytes leaves out unchanged.
  if (!image.HasCurrentBytes()) return false;
  out.anchor = TopLeft(image);
  out.width = image.widthDots;
  out.height = image.heightDots;
  out.rotation = image.rotation;
  out.bytes = image.CurrentBytes();
  out.length = image.CurrentLength();
  return true;
}

bool ReadBarcode2D(const KBarcode2D& symbol, Barcode2DValues& out) {
  out.kind = symbol.symbology;
  out.text = symbol.text;
  // Position comes from the element's own x and y, while the lower edge comes from its bounds, so
  // the two need not describe the same rectangle.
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
  BarcodeLib::BarcodePathEx path;
  // The symbol is built just to learn whether the text fits, and the path is dropped. The function
  // still returns true for text that does not fit, so callers must look at encodable.
  out.encodable = symbol.BuildSymbol(path);
  return true;
}

namespace {

// A symbol's bitmap placed at its bounds' corner moved by the offset the element reports.
template <typename Symbol>
bool RenderSymbol(const Symbol& symbol, ElementBitmap& out, const WindowSource& windows) {
  kest::gfx::Point offset;
  const kest::gfx::Point corner = TopLeft(symbol);
  // The window source may be empty and is tested before the call; a default window stands in for
  // it. CreateBitmap has to run before the anchor is worked out, because it supplies the offset.
  out.bitmap = symbol.CreateBitmap(offset, windows ? windows(corner, symbol.rotation) : CanvasWindow{});
  // On failure the anchor and rotation keep their old values, and the bitmap is null.
  if (out.bitmap.IsNull()) return false;
  // A corner at 100, 50 with offset -4, 0 puts the bitmap at 96, 50. AddDots holds extreme sums at
  // the int32 limits instead of letting them overflow.
  out.anchor = {AddDots(corner.x, offset.x), AddDots(corner.y, offset.y)};
  out.rotation = symbol.rotation;
  return true;
}

}  // namespace

// The template is local to this source, so callers reach it through one overload for each symbol
// type.
bool RenderElement(const KBarcode& barcode, ElementBitmap& out, const WindowSource& windows) {
  return RenderSymbol(barcode, out, windows);
}
bool RenderElement(const KBarcode2D& symbol, ElementBitmap& out, const WindowSource& windows) {
  return RenderSymbol(symbol, out, windows);
}

// The element classes below are not part of the element model yet: until they are, each reader gives
// nothing, so those elements are left out of every job. This is the one place to fill in as they arrive.

bool ReadTable(const KTable&, TableValues&) { return false; }
bool ReadPath(const KPath&, PathValues&) { return false; }
bool ReadWordArt(const KWordArt&, WordArtValues&) { return false; }

// Gives the same false that RenderSymbol returns for a null bitmap, with out left untouched, so
// callers need one check for both cases.
bool RenderElement(const KGrid&, ElementBitmap&, const WindowSource&) { return false; }
bool RenderElement(const KNutritionFacts&, ElementBitmap&, const WindowSource&) { return false; }
bool RenderElement(const KLabelGrid&, ElementBitmap&, const WindowSource&) { return false; }
bool RenderElement(const KBarcodeGrid&, ElementBitmap&, const WindowSource&) { return false; }
bool RenderElement(const KBarcode2DGrid&, ElementBitmap&, const WindowSource&) { return false; }

}  // namespace orvane
