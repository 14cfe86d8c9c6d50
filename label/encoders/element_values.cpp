#include "label/encoders/element_values.h"

// The element classes below are not part of the element model yet: until they are, each reader gives
// nothing, so those elements are left out of every job. This file is the one place to fill in as the
// classes arrive.

namespace orvane {

bool ReadLine(const KLine&, LineValues&) { return false; }
bool ReadTable(const KTable&, TableValues&) { return false; }
bool ReadBox(const KBox&, ShapeValues&) { return false; }
bool ReadEllipse(const KEllipse&, ShapeValues&) { return false; }
bool ReadDiamond(const KDiamond&, ShapeValues&) { return false; }
bool ReadTriangle(const KTriangle&, ShapeValues&) { return false; }
bool ReadImage(const KImage&, ImageValues&) { return false; }
bool ReadPath(const KPath&, PathValues&) { return false; }
bool ReadWordArt(const KWordArt&, WordArtValues&) { return false; }
bool ReadBarcode2D(const KBarcode2D&, Barcode2DValues&) { return false; }

bool RenderElement(const KLabel&, ElementBitmap&) { return false; }
bool RenderElement(const KBarcode&, ElementBitmap&) { return false; }
bool RenderElement(const KBarcode2D&, ElementBitmap&) { return false; }
bool RenderElement(const KGrid&, ElementBitmap&) { return false; }
bool RenderElement(const KNutritionFacts&, ElementBitmap&) { return false; }
bool RenderElement(const KLabelGrid&, ElementBitmap&) { return false; }
bool RenderElement(const KBarcodeGrid&, ElementBitmap&) { return false; }
bool RenderElement(const KBarcode2DGrid&, ElementBitmap&) { return false; }

}  // namespace orvane
