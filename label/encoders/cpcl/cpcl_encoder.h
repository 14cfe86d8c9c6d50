#pragma once
// CPCL for mobile printers: native lines, plain boxes, 1D barcodes, QR Code and PDF417 in the page's own
// orientation; every other element as an "EG" hexadecimal graphic. The printer variants add native text
// in their resident fonts.

#include <string>

#include "label/encoders/route/graphic_route_encoder.h"

namespace orvane {

// How a variant names the text command of each quarter turn.
enum class CpclTurnNames {
  kTextAngle,     // TEXT, TEXT90, TEXT180, TEXT270
  kShortInverse,  // TEXT, T270, T180, T90
  kTextInverse,   // TEXT, TEXT270, TEXT180, TEXT90
};

// The lines a variant writes around one native text, and its font fields before the position.
struct CpclTextCommand {
  std::string prefix;
  std::string font;  // "font size", "font 0" or "file 0"
  std::string closing;
};

class CPCLEncoder : public GraphicRouteEncoder {
 public:
  CPCLEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup);

  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) override;
  void BeginLabel() override;
  void EndLabel() override;

  // Native text through the variant's TextCommand; the plain language has none.
  bool WriteText(const TextValues& text) override;
  bool WriteBarcode(const BarcodeValues& barcode) override;
  bool WriteBarcode2D(const Barcode2DValues& symbol) override;

 protected:
  void AppendGraphic(const GraphicOutput& graphic, kest::gfx::Point origin) override;
  bool WriteNativeBox(const ShapeValues& box) override;

  // The variant's text command for this text; false when the printer has no native text.
  virtual bool TextCommand(const TextValues& text, CpclTextCommand& command) const;
  virtual CpclTurnNames TurnNames() const { return CpclTurnNames::kTextAngle; }
  // True when inverse text can be written natively (the variant switches it in its prefix).
  virtual bool NativeInverse() const { return false; }
};

}  // namespace orvane
