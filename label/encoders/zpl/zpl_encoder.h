#pragma once
// ZPL II: native bars, boxes, ellipses, 2D symbols and tag writes; every other element as a downloaded
// graphic recalled at its place. The default language for every name no other encoder claims.

#include <string>

#include "label/encoders/route/graphic_route_encoder.h"

namespace orvane {

class ZPLEncoder : public GraphicRouteEncoder {
 public:
  // Every graphic is downloaded under this name and recalled at once.
  static constexpr const char* kGraphicName = "TEMP.GRF";

  ZPLEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup)
      : GraphicRouteEncoder(paper, copies, printerSetup, GraphicFamily::Zpl) {}

  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) override;
  void BeginLabel() override;
  void EndLabel() override;
  void EncodeRfid(const RfidContent& content, const std::string& tagData) override;

  // Native symbols only without graphic, fit, logo and rotation on an unrotated page; a text the symbol
  // cannot hold is left out (the drawn route draws nothing either).
  bool WriteBarcode2D(const Barcode2DValues& symbol) override;
  bool UsesNativeBarcode2D(const Barcode2DValues& symbol) const;
  void EncodeNativeBarcode2D(const Barcode2DValues& symbol);
  // rfidType, hex, areaType and readonly as in the template's RFID content.
  void EncodeRfidValues(int32_t rfidType, bool hex, int32_t areaType, bool readonly, const std::string& tagData);
  // ^FO, ^PW and ^LL take at most 32000 dots.
  int32_t LabelReach() const override;

 protected:
  // The download and its recall; ^FO takes 0 to 32000, so a graphic beyond that is left out.
  void AppendGraphic(const GraphicOutput& graphic, kest::gfx::Point origin) override;
  bool WriteNativeBox(const ShapeValues& box) override;
  bool WriteNativeEllipse(const ShapeValues& ellipse) override;

 private:
  // A solid axis-parallel line as a ^GB bar cut to the label; false when its width is outside ZPL's
  // range (the caller then takes the graphic route).
  bool WriteNativeBar(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width);
  // The box and ellipse native outline: the stroke centred on the element's edges. False when the
  // shape needs a graphic, lies partly off the label, or its sizes are outside minSide..maxSide.
  bool NativeOutline(const ShapeValues& shape, int32_t maxSide, int32_t minSide, kest::gfx::Point& topLeft,
                     int32_t& width, int32_t& height) const;
};

}  // namespace orvane
