/*
 * Passes stored symbol settings to the barcode library, with lengths turned from 0.01 mm into dots
 * at the given resolution. Module sizes are already in dots and go through unchanged. Both
 * builders succeed when the library reports success and the path it filled isn't empty.
 */
#include "designview/symbol/symbol_settings.h"

#include "barcode/dispatch/barcode_dispatch.h"
#include "designview/symbol/symbol_units.h"
#include "label/barcode/symbol_drawing.h"

namespace orvane {

bool LinearSymbol::BuildLinear(int32_t dpi, const std::u16string& text, const std::u16string& display,
                               const BarcodeLib::TargetSize* target, BarcodeLib::BarcodePath& path) const {
  // Bar height and guard extension are rounded to whole dots, while the text distances and font
  // height keep their fractions: a guard extension of 300 at 300 dpi is 35.43 dots and goes in as
  // 35.
  return BarcodeLib::BuildBarcodePath(path, target, symbology, text, display, moduleWidth,
                                      UnitsToWholeDots(barHeight, dpi), checkDigit, showStartStop, wideRatio,
                                      UnitsToWholeDots(guardExtension, dpi), textPosition, textAlign,
                                      UnitsToDots(textOffset, dpi), UnitsToDots(textGap, dpi),
                                      UnitsToDots(font.height, dpi), SymbolFont(font)) &&
         !path.IsEmpty();
}

bool MatrixSymbol::BuildMatrix(int32_t dpi, const std::u16string& text, const std::u16string& display,
                               const BarcodeLib::TargetSize* target, BarcodeLib::BarcodePath& path) const {
  // The QR and PDF 417 options go through as stored, including the 0 and -1 that leave the choice
  // open.
  return BarcodeLib::Build2DBarcodePath(path, target, symbology, text, display, moduleWidth, moduleHeight,
                                        textPosition, textAlign, UnitsToDots(textOffset, dpi),
                                        UnitsToDots(textGap, dpi), UnitsToDots(font.height, dpi), SymbolFont(font),
                                        qrLevel, qrVersion, growVersion, qrMask, pdf417Level, pdf417Columns,
                                        pdf417Rows) &&
         !path.IsEmpty();
}

}  // namespace orvane
