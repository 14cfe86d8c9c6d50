// The element operations of the graphic-route languages: each reads its element, tries the language's
// native command where it has one and otherwise encodes the element as a graphic. Paths, word art,
// grids and panels print the picture of their own drawing.
#include "label/encoders/route/graphic_route_encoder.h"

#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"

namespace orvane {

// The shape and image operations share this pattern: when the read function returns false, the
// element is skipped and nothing is appended.
void GraphicRouteEncoder::EncodeBox(const KBox& box) {
  ShapeValues v;
  if (ReadBox(box, v)) EncodeBoxValues(v);
}

void GraphicRouteEncoder::EncodeEllipse(const KEllipse& ellipse) {
  ShapeValues v;
  if (ReadEllipse(ellipse, v)) EncodeEllipseValues(v);
}

void GraphicRouteEncoder::EncodeDiamond(const KDiamond& diamond) {
  ShapeValues v;
  if (ReadDiamond(diamond, v)) EncodeDiamondValues(v);
}

void GraphicRouteEncoder::EncodeTriangle(const KTriangle& triangle) {
  ShapeValues v;
  if (ReadTriangle(triangle, v)) EncodeTriangleValues(v);
}

void GraphicRouteEncoder::EncodeImage(const KImage& image) {
  ImageValues v;
  if (ReadImage(image, v)) EncodeImageValues(v);
}

void GraphicRouteEncoder::EncodeText(const KLabel& text) {
  TextValues v;
  // The native hook runs only on values that were read successfully. If reading fails or the hook
  // declines, the text is drawn as a bitmap below, so a hook must append nothing before it returns
  // false or the text would print twice.
  if (ReadText(text, v) && WriteText(v)) return;
  ElementBitmap b;
  // A failed rendering also appends nothing; otherwise the bitmap is moved on, not copied.
  if (RenderElement(text, b, CanvasWindows())) EncodeElementBitmap(std::move(b));
}

void GraphicRouteEncoder::EncodeBarcode(const KBarcode& barcode) {
  BarcodeValues v;
  if (ReadBarcode(barcode, v) && WriteBarcode(v)) return;
  ElementBitmap b;
  // The last argument asks for a 1-bit picture only if the symbol's rotation together with the
  // page's is a quarter turn and the family is not Ipl.
  if (RenderElement(barcode, b, CanvasWindows(), OneBitSymbol(barcode.rotation))) EncodeElementBitmap(std::move(b));
}

void GraphicRouteEncoder::EncodeBarcode2D(const KBarcode2D& symbol) {
  Barcode2DValues v;
  // As for linear barcodes, the bitmap is made only after the native command has been ruled out,
  // which spares the drawing for symbols the language can print itself.
  if (ReadBarcode2D(symbol, v) && WriteBarcode2D(v)) return;
  ElementBitmap b;
  if (RenderElement(symbol, b, CanvasWindows(), OneBitSymbol(symbol.rotation))) EncodeElementBitmap(std::move(b));
}

// Defines an operation for an element type without a native hook, so its picture is the only
// route.
#define KEST_GRAPHIC_ROUTE_BITMAP_OPERATION(Operation, Type)          \
  void GraphicRouteEncoder::Operation(const Type& element) {          \
    ElementBitmap b;                                                  \
    if (RenderElement(element, b, CanvasWindows())) EncodeElementBitmap(std::move(b)); \
  }

// A further picture-only element needs a line here and its override declared in the class.
KEST_GRAPHIC_ROUTE_BITMAP_OPERATION(EncodePath, KPath)
KEST_GRAPHIC_ROUTE_BITMAP_OPERATION(EncodeWordArt, KWordArt)
KEST_GRAPHIC_ROUTE_BITMAP_OPERATION(EncodeGrid, KGrid)
KEST_GRAPHIC_ROUTE_BITMAP_OPERATION(EncodeNutritionFacts, KNutritionFacts)
KEST_GRAPHIC_ROUTE_BITMAP_OPERATION(EncodeLabelGrid, KLabelGrid)
KEST_GRAPHIC_ROUTE_BITMAP_OPERATION(EncodeBarcodeGrid, KBarcodeGrid)
KEST_GRAPHIC_ROUTE_BITMAP_OPERATION(EncodeBarcode2DGrid, KBarcode2DGrid)

#undef KEST_GRAPHIC_ROUTE_BITMAP_OPERATION

}  // namespace orvane
