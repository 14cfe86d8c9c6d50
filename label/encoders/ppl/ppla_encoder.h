#pragma once
// PPLA in metric mode: positions and sizes in 0.1 mm, rows counted from the bottom edge of the label;
// native lines, plain boxes and QR Codes, every other element as a PCX image downloaded under its own
// name and placed by an image record. Everything is worked out in dots and turned into 0.1 mm as it
// is written, so the job is right at any resolution; image pixels print one a dot.

#include <string>

#include "label/encoders/ppl/ppl_images.h"
#include "label/encoders/route/graphic_route_encoder.h"

namespace orvane {

class PPLAEncoder : public GraphicRouteEncoder {
 public:
  PPLAEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup);

  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) override;
  void BeginLabel() override;
  void EndLabel() override;
  // The downloads, SOH D, STX L, the format set-up and the format records.
  void TakeOutput(std::string& out) override;
  // Unrotated plain QR Codes whose data fit one record; false sends the symbol as an image.
  bool WriteBarcode2D(const Barcode2DValues& symbol) override;

 protected:
  void AppendGraphic(const GraphicOutput& graphic, kest::gfx::Point origin) override;
  bool WriteNativeBox(const ShapeValues& box) override;

 private:
  // Dots at the load resolution in 0.1 mm.
  int32_t Tenths(int32_t dots) const;
  // The record position of a printed rectangle: its lower-left corner, row from the bottom edge.
  void AppendRecordPosition(int32_t left, int32_t bottom);

  int32_t labelHeightDots_ = 0;
  std::string downloads_;
  std::string setup_;
  std::string records_;
  PplImageNames images_;
};

}  // namespace orvane
