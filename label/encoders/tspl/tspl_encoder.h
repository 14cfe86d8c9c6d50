#pragma once
// TSPL: page size and gap in millimetres, native bars, boxes, ellipses, 1D barcodes with their text
// below, QR Code, PDF417 and Data Matrix; every other element as a "BITMAP" row graphic. Three printer
// models change the header, the ellipse or add native text.

#include <string_view>

#include "label/encoders/route/graphic_route_encoder.h"

namespace orvane {

class TSPLEncoder : public GraphicRouteEncoder {
 public:
  TSPLEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup);

  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) override;
  void BeginLabel() override;
  void EndLabel() override;

  bool WriteBarcode(const BarcodeValues& barcode) override;
  bool WriteBarcode2D(const Barcode2DValues& symbol) override;
  // Appends text escaped for a quoted field (\["] \[R] \[A]), in the ANSI code page.
  void EscapeText(std::u16string_view text);

 protected:
  void AppendGraphic(const GraphicOutput& graphic, kest::gfx::Point origin) override;
  bool WriteNativeBox(const ShapeValues& box) override;
  bool WriteNativeEllipse(const ShapeValues& ellipse) override;

  // Empties the output, sets the origin shift and writes SIZE (turned with the page) and the GAP line
  // as given; then SPEED and DENSITY when asked, DIRECTION and CLS.
  void WriteHeader(int32_t gapFirst, int32_t gapSecond, bool speedAndDensity);
  // Native "TEXT" in the resident font "TSS24.BF2", magnified from the font height.
  bool WriteResidentFontText(const TextValues& text);
  void AppendQuoted(std::u16string_view text);
};

class TSPLEncoderSPRT : public TSPLEncoder {
 public:
  using TSPLEncoder::TSPLEncoder;
  bool WriteText(const TextValues& text) override { return WriteResidentFontText(text); }
};

class TSPLEncoderGPRT : public TSPLEncoder {
 public:
  using TSPLEncoder::TSPLEncoder;
  void BeginLabel() override;
  bool WriteText(const TextValues& text) override { return WriteResidentFontText(text); }

 protected:
  // Ellipses always print as graphics.
  bool WriteNativeEllipse(const ShapeValues&) override { return false; }
};

class TSPLEncoderHPRT : public TSPLEncoder {
 public:
  using TSPLEncoder::TSPLEncoder;
  void BeginLabel() override;
};

}  // namespace orvane
