#pragma once
// ZPL II: native bars, boxes, ellipses, 2D symbols and tag writes; every other element as a downloaded
// graphic recalled at its place. The default language for every name no other encoder claims.

#include <string>

#include "label/encoders/base_encoder.h"
#include "label/encoders/graphic_emitters.h"

namespace orvane {

class ZPLEncoder : public BaseEncoder {
 public:
  // Every graphic is downloaded under this name and recalled at once.
  static constexpr const char* kGraphicName = "TEMP.GRF";

  using BaseEncoder::BaseEncoder;

  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) override;
  void BeginLabel() override;
  void EndLabel() override;
  void EncodeBox(const KBox& box) override;
  void EncodeEllipse(const KEllipse& ellipse) override;
  void EncodeText(const KLabel& text) override;
  void EncodeImage(const KImage& image) override;
  void EncodeBarcode(const KBarcode& barcode) override;
  void EncodeBarcode2D(const KBarcode2D& symbol) override;
  void EncodeDiamond(const KDiamond& diamond) override;
  void EncodePath(const KPath& path) override;
  void EncodeWordArt(const KWordArt& wordArt) override;
  void EncodeGrid(const KGrid& grid) override;
  void EncodeNutritionFacts(const KNutritionFacts& panel) override;
  void EncodeLabelGrid(const KLabelGrid& grid) override;
  void EncodeBarcodeGrid(const KBarcodeGrid& grid) override;
  void EncodeBarcode2DGrid(const KBarcode2DGrid& grid) override;
  void EncodeRfid(const RfidContent& content, const std::string& tagData) override;
  void EncodeTriangle(const KTriangle& triangle) override;
  void TakeOutput(std::string& out) override;

  // The element operations on plain values.
  void EncodeBoxValues(const ShapeValues& box);
  void EncodeEllipseValues(const ShapeValues& ellipse);
  void EncodeDiamondValues(const ShapeValues& diamond);
  void EncodeTriangleValues(const ShapeValues& triangle);
  void EncodeImageValues(const ImageValues& image);
  void EncodePathValues(const PathValues& path);
  void EncodeWordArtValues(const WordArtValues& wordArt);
  // Native symbols only without graphic, fit, logo and rotation on an unrotated page.
  bool UsesNativeBarcode2D(const Barcode2DValues& symbol) const;
  void EncodeNativeBarcode2D(const Barcode2DValues& symbol);
  // An element's own bitmap at its anchor, turned by its rotation plus the page rotation.
  void EncodeElementBitmap(ElementBitmap element);
  // rfidType, hex, areaType and readonly as in the template's RFID content.
  void EncodeRfidValues(int32_t rfidType, bool hex, int32_t areaType, bool readonly, const std::string& tagData);

 private:
  // Appends the download and its recall at the anchor (sheet dots) moved by offset; nothing when
  // drawn is false. graphic comes from ClippedGraphic(anchor), so the recall is never off the label.
  void PlaceGraphic(bool drawn, const GraphicOutput& graphic, kest::gfx::Point anchor, kest::gfx::Point offset);
  // Edges of a rectangle on the label, right and bottom exclusive.
  struct LabelRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
  };
  LabelRect ToLabel(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;
  bool OnLabel(const LabelRect& r) const;
  // A solid axis-parallel line as a ^GB bar cut to the label; false when its width is outside ZPL's
  // range (the caller then takes the graphic route).
  bool WriteNativeBar(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width);
  // The box and ellipse native outline: the stroke centred on the element's edges. False when the
  // shape needs a graphic, lies partly off the label, or its sizes are outside minSide..maxSide.
  bool NativeOutline(const ShapeValues& shape, int32_t maxSide, int32_t minSide, kest::gfx::Point& topLeft,
                     int32_t& width, int32_t& height) const;
  void EncodeClosedPolygon(const ShapeValues& shape, const int32_t* xy, int count);

  std::string output;
};

}  // namespace orvane
