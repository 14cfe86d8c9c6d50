/*
 * Reads texts and 1D barcodes into plain values for the native print commands, turning the
 * elements' integer flags into bools. Both readers succeed for every element; whether a barcode
 * can be encoded is left to a later call.
 */
#include "label/encoders/base/native_element_values.h"

#include "barcode/path/barcode_rects.h"
#include "label/barcode/k_barcode.h"
#include "label/text/k_label.h"

namespace orvane {

bool ReadText(const KLabel& label, TextValues& out) {
  KRect bounds;
  label.GetDotBounds(bounds);
  out.text = label.displayText;
  out.anchor = {bounds.left, bounds.top};
  out.rotation = label.rotation;
  out.fontHeight = label.font.height;
  // Weight becomes a yes or no: 600 reads as regular, 700 as bold.
  out.bold = label.font.weight >= 700;
  out.underline = label.font.underline != 0;
  out.singleLine = label.singleLine != 0;
  out.autoSize = label.freeText != 0;
  out.fitToWidth = label.shrinkToFit != 0;
  out.inverse = label.reverse != 0;
  return true;
}

bool ReadBarcode(const KBarcode& barcode, BarcodeValues& out) {
  KRect bounds;
  barcode.GetDotBounds(bounds);
  out.symbology = barcode.symbology;
  out.text = barcode.text;
  out.anchor = {bounds.left, bounds.top};
  out.rotation = barcode.rotation;
  out.moduleWidth = barcode.moduleWidth;
  out.wideRatio = barcode.wideRatio;
  out.barHeight = barcode.barHeight;
  out.textPosition = barcode.textPosition;
  out.textAlignment = barcode.textAlignment;
  out.asGraphic = barcode.graphicOnly != 0;
  out.fitToBox = barcode.fitToBox != 0;
  // Holds a reference to the element and builds the marks anew at each call, only to learn whether
  // that works.
  out.encodable = [&barcode] {
    BarcodeLib::BarcodeRects marks;
    return barcode.BuildShown(marks);
  };
  return true;
}

// Empty text gets no test of its own here, unlike in NativeSymbolHoldsText; the element's builder
// decides.
bool NativeBarcodeHoldsText(const BarcodeValues& barcode) { return barcode.encodable(); }

}  // namespace orvane
