#pragma once
// PPLB: comma-separated command lines in dots from the label's top-left corner; native lines, plain
// boxes and QR Codes, every other element as a PCX image stored under its own name and printed at
// its place.

#include <string>

#include "label/encoders/ppl/ppl_images.h"
#include "label/encoders/route/graphic_route_encoder.h"

namespace orvane {

class PPLBEncoder : public GraphicRouteEncoder {
 public:
  PPLBEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup);

  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) override;
  void BeginLabel() override;
  void EndLabel() override;
  // The set-up, "N", the image downloads and the format.
  void TakeOutput(std::string& out) override;
  // Unrotated plain QR Codes whose data fit a quoted field; false sends the symbol as an image.
  bool WriteBarcode2D(const Barcode2DValues& symbol) override;

 protected:
  void AppendGraphic(const GraphicOutput& graphic, kest::gfx::Point origin) override;
  bool WriteNativeBox(const ShapeValues& box) override;

 private:
  std::string setup_;
  std::string downloads_;
  std::string format_;
  PplImageNames images_;
};

}  // namespace orvane
