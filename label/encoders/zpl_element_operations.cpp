// The ZPL element operations: each reads its element and encodes the values.
#include "label/encoders/zpl_encoder.h"
#include "label/rfid/rfid_content.h"

namespace orvane {

// The pattern of the shape, image, path and word art operations: the read step fills v from the
// element, and v is encoded only when that step returns true. Otherwise the element adds nothing
// here.
void ZPLEncoder::EncodeBox(const KBox& box) {
  ShapeValues v;
  if (ReadBox(box, v)) EncodeBoxValues(v);
}

void ZPLEncoder::EncodeEllipse(const KEllipse& ellipse) {
  ShapeValues v;
  if (ReadEllipse(ellipse, v)) EncodeEllipseValues(v);
}

void ZPLEncoder::EncodeDiamond(const KDiamond& diamond) {
  ShapeValues v;
  if (ReadDiamond(diamond, v)) EncodeDiamondValues(v);
}

void ZPLEncoder::EncodeTriangle(const KTriangle& triangle) {
  ShapeValues v;
  if (ReadTriangle(triangle, v)) EncodeTriangleValues(v);
}

void ZPLEncoder::EncodeImage(const KImage& image) {
  ImageValues v;
  if (ReadImage(image, v)) EncodeImageValues(v);
}

void ZPLEncoder::EncodePath(const KPath& path) {
  PathValues v;
  if (ReadPath(path, v)) EncodePathValues(v);
}

void ZPLEncoder::EncodeWordArt(const KWordArt& wordArt) {
  WordArtValues v;
  if (ReadWordArt(wordArt, v)) EncodeWordArtValues(v);
}

void ZPLEncoder::EncodeBarcode2D(const KBarcode2D& symbol) {
  Barcode2DValues v;
  if (!ReadBarcode2D(symbol, v)) return;
  if (!v.encodable) return;  // the drawn route draws nothing either
  // The check and the native encoder work on the same values, and the return keeps the symbol from
  // being printed a second time as a picture.
  if (UsesNativeBarcode2D(v)) {
    EncodeNativeBarcode2D(v);
    return;
  }
  ElementBitmap b;
  // The fallback renders the element itself, not v, within the windows supplied. A false result
  // means there is no picture to encode.
  if (RenderElement(symbol, b, Windows())) EncodeElementBitmap(std::move(b));
}

// Defines a whole member function for an element that is handled as a picture here, so its uses
// take no semicolon. A further type needs a RenderElement overload that accepts it.
#define KEST_ZPL_BITMAP_OPERATION(Operation, Type)                    \
  void ZPLEncoder::Operation(const Type& element) {                   \
    ElementBitmap b;                                                  \
    if (RenderElement(element, b, Windows())) EncodeElementBitmap(std::move(b)); \
  }

KEST_ZPL_BITMAP_OPERATION(EncodeText, KLabel)
KEST_ZPL_BITMAP_OPERATION(EncodeBarcode, KBarcode)
KEST_ZPL_BITMAP_OPERATION(EncodeGrid, KGrid)
KEST_ZPL_BITMAP_OPERATION(EncodeNutritionFacts, KNutritionFacts)
KEST_ZPL_BITMAP_OPERATION(EncodeLabelGrid, KLabelGrid)
KEST_ZPL_BITMAP_OPERATION(EncodeBarcodeGrid, KBarcodeGrid)
KEST_ZPL_BITMAP_OPERATION(EncodeBarcode2DGrid, KBarcode2DGrid)

#undef KEST_ZPL_BITMAP_OPERATION

void ZPLEncoder::EncodeRfid(const RfidContent& content, const std::string& tagData) {
  // The content's number flags become bools here: a value other than 0 counts as set.
  EncodeRfidValues(content.type, content.hex != 0, content.areaType, content.readonly != 0, tagData);
}

}  // namespace orvane
