#pragma once
// IPL: every element, lines and boxes included, as a bit-image packet at its place on the label,
// framed by the printer set-up, the format selection and the print command with the quantity.

#include <string>

#include "label/encoders/route/graphic_route_encoder.h"

namespace orvane {

class IPLEncoder : public GraphicRouteEncoder {
 public:
  IPLEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup);

  // Straight lines as graphics; horizontal and vertical ones on a canvas of their length by the pen.
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) override;
  void BeginLabel() override;
  void EndLabel() override;

 protected:
  void AppendGraphic(const GraphicOutput& graphic, kest::gfx::Point origin) override;

 private:
  // STX, the command text, ETX.
  void Packet(const std::string& text);
};

}  // namespace orvane
