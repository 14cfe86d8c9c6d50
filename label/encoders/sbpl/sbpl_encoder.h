#pragma once
// SBPL: ESC commands in one STX ... ETX frame; native rules and plain boxes, every other element as a
// GH graphic of hexadecimal rows at its place, and the tag write.

#include <string>

#include "label/encoders/route/graphic_route_encoder.h"

namespace orvane {

class SBPLEncoder : public GraphicRouteEncoder {
 public:
  SBPLEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup);

  // Solid horizontal and vertical lines as FW rules, other lines as graphics.
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) override;
  void BeginLabel() override;
  void EndLabel() override;
  void EncodeRfid(const RfidContent& content, const std::string& tagData) override;
  // rfidType, hex, areaType and readonly as in the template's RFID content. Hex data must be an even
  // count of hexadecimal digits; SBPL cannot lock a tag, so a read-only tag refuses the job.
  void EncodeRfidValues(int32_t rfidType, bool hex, int32_t areaType, bool readonly, const std::string& tagData);

 protected:
  void AppendGraphic(const GraphicOutput& graphic, kest::gfx::Point origin) override;
  bool WriteNativeBox(const ShapeValues& box) override;

 private:
  // ESC V and ESC H: the printed position of the next command (never left of or above the label).
  void AppendPosition(int32_t x, int32_t y);
};

}  // namespace orvane
