#pragma once
// Symbol elements made from plain fields, and the reference picture of a symbol: built as a general
// path and filled through the graphics.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "barcode/path/barcode_path.h"
#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/barcode/symbol_drawing.h"
#include "platform/gfx/bitmap.h"

namespace kest::test {

using kest::gfx::Bitmap;
using kest::gfx::Point;
using kest::gfx::Rect;
using orvane::CanvasWindow;
using orvane::KBarcode;
using orvane::KBarcode2D;
using orvane::SymbolPlacement;

// COLORREF black and white.
constexpr int32_t kBlackRef = 0x000000;
constexpr int32_t kWhiteRef = 0xFFFFFF;

// The text line in Arial, 20 dots high.
inline void SetFace(orvane::FontBlock& font) {
  const std::u16string face = u"Arial";
  std::copy(face.begin(), face.end(), font.faceName.begin());
  font.height = 20;
}

// A 1D symbol at (40, 30): 2-dot modules, 40-dot bars, ratio 3, no text line, black on transparent.
inline std::unique_ptr<KBarcode> MakeLinear(const std::u16string& symbology, const std::u16string& value) {
  const std::vector<uint8_t> record(KBarcode::kRecordSize, 0);
  auto made = std::make_unique<KBarcode>(203, nullptr, 0, record.data(), record.size());
  KBarcode& barcode = *made;
  barcode.symbology = symbology;
  barcode.text = value;
  barcode.xDots = 40;
  barcode.yDots = 30;
  barcode.moduleWidth = 2;
  barcode.barHeight = 40;
  barcode.wideRatio = 3.0f;
  SetFace(barcode.font);
  return made;
}

// A 2D symbol at (40, 30): 3-dot modules, QR level M, automatic sizes, no text line.
inline std::unique_ptr<KBarcode2D> MakeMatrix(const std::u16string& symbology, const std::u16string& value) {
  const std::vector<uint8_t> record(KBarcode2D::kRecordSize, 0);
  auto made = std::make_unique<KBarcode2D>(203, nullptr, 0, record.data(), record.size());
  KBarcode2D& symbol = *made;
  symbol.symbology = symbology;
  symbol.text = value;
  symbol.xDots = 40;
  symbol.yDots = 30;
  symbol.moduleWidth = 3;
  symbol.moduleHeight = 3;
  symbol.qrLevel = 1;
  symbol.qrMask = -1;
  SetFace(symbol.font);
  return made;
}

inline SymbolPlacement PlacementOf(const KBarcode& b) {
  return {b.xDots, b.yDots, b.quietZone, b.rotation, b.barColor, b.backgroundColor};
}
inline SymbolPlacement PlacementOf(const KBarcode2D& s) {
  return {s.xDots, s.yDots, s.quietZone, s.rotation, s.darkColor, s.backgroundColor};
}

// The reference: the symbol built as a general path, filled through the graphics into 24 bits.
template <typename Element>
Bitmap PathRoute(const Element& element, Point& offset, const CanvasWindow& window) {
  BarcodeLib::BarcodePathEx path(true);
  if (!element.BuildSymbol(path)) return {};
  const SymbolPlacement placement = PlacementOf(element);
  Rect r;
  Bitmap bitmap = orvane::RenderSymbolBitmap(path, placement, r, window);
  offset = orvane::RotatedBitmapOffset(r, placement.rotation);
  return bitmap;
}

}  // namespace kest::test
