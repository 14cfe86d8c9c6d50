#pragma once
// PPLE: one command a line. Native lines, plain boxes, 1D barcodes, QR Code, PDF417 and Data Matrix,
// and RFID tag writes and locks; every text and every other element as a "GW" row graphic.

#include <string>
#include <string_view>

#include "label/encoders/route/graphic_route_encoder.h"

namespace orvane {

class PPLEEncoder : public GraphicRouteEncoder {
 public:
  PPLEEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup);

  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) override;
  void BeginLabel() override;
  void EndLabel() override;
  // Texts always print as graphics.
  void EncodeText(const KLabel& text) override;
  void EncodeRfid(const RfidContent& content, const std::string& tagData) override;

  // Tag write of tagData (UTF-8 as evaluated) into the EPC bank (areaType 0) or the user memory, locked
  // with the tag access password when readonly. Refuses the job for hex data that are not an even
  // count of hexadecimal digits and for a lock without a valid password.
  void EncodeRfidValues(int32_t rfidType, bool hex, int32_t areaType, bool readonly, const std::string& tagData);

  // Native "T" text in the resident font 6, magnified from the font height.
  bool WriteText(const TextValues& text) override;
  bool WriteBarcode(const BarcodeValues& barcode) override;
  bool WriteBarcode2D(const Barcode2DValues& symbol) override;
  // Appends text escaped for a quoted field (\" \\ \r \n), in the ANSI code page.
  void EscapeText(std::u16string_view text);

 protected:
  void AppendGraphic(const GraphicOutput& graphic, kest::gfx::Point origin) override;
  bool WriteNativeBox(const ShapeValues& box) override;

 private:
  void AppendQuoted(std::u16string_view text);
};

}  // namespace orvane
