#pragma once
// The settings a symbol is built from, shared by the barcode elements and the barcode grids: the
// symbology, its options and the human-readable text, lengths in 0.01 mm unless they say dots.

#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "designview/element/default_font.h"
#include "label/element/font_block.h"

namespace orvane {

struct LinearSymbol {
  std::u16string symbology;
  bool checkDigit = true;
  bool showStartStop = false;
  uint8_t textPosition = 2;  // 1 above, 2 below, 3 left, 4 right, other none
  uint8_t textAlign = 2;
  int32_t moduleWidth = 0;  // dots
  int32_t barHeight = 0;
  int32_t guardExtension = 300;
  int32_t textOffset = 0;
  int32_t textGap = 0;
  float wideRatio = 2.0f;
  FontBlock font = NinePointFont(u"Arial");

  // The symbol of text at dpi into path (a fresh one), stretched to target (dots) when given.
  bool BuildLinear(int32_t dpi, const std::u16string& text, const std::u16string& display,
                   const BarcodeLib::TargetSize* target, BarcodeLib::BarcodePath& path) const;
};

struct MatrixSymbol {
  std::u16string symbology;  // "QR Code", "PDF 417" or "Data Matrix"
  bool growVersion = true;
  uint8_t textPosition = 0;
  uint8_t textAlign = 0;
  int32_t moduleWidth = 1;  // dots
  int32_t moduleHeight = 1;
  int32_t textOffset = 0;
  int32_t textGap = 0;
  int32_t qrLevel = 1;
  int32_t qrVersion = 0;  // 0: the smallest that fits
  int32_t qrMask = -1;    // -1: chosen by the encoder
  int32_t pdf417Level = 0;
  int32_t pdf417Columns = 0;
  int32_t pdf417Rows = 0;
  FontBlock font = NinePointFont(u"Arial");

  bool BuildMatrix(int32_t dpi, const std::u16string& text, const std::u16string& display,
                   const BarcodeLib::TargetSize* target, BarcodeLib::BarcodePath& path) const;
};

}  // namespace orvane
