#pragma once
// Class numbers of the drawing elements (DElement::kind); not the template's element codes.

namespace orvane::d_kind {

inline constexpr int kLine = 1, kImage = 2, kLabelSingleline = 3, kLabelMultiline = 4, kEllipse = 5, kBox = 6,
                     kTable = 7, kBarcode2D = 8, kBarcode = 9, kDiamond = 10, kPath = 11, kWordArt = 12, kGrid = 13,
                     kTriangle = 14, kNutritionFacts = 15, kLabelGrid = 16, kBarcodeGrid = 17, kBarcode2DGrid = 18;

}  // namespace orvane::d_kind
