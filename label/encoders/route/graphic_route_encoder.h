#pragma once
// Base of the languages (ZPL, PPLE, CPCL, TSPL, IPL, SBPL, PPLA, PPLB) that write what they cannot express
// natively as one graphic per element: the element operations, the graphic route of every element kind and
// the placement of its graphic. A language gives its native commands and the command that carries a
// graphic's rows.

#include <cstdint>
#include <string>

#include "label/encoders/base/base_encoder.h"
#include "label/encoders/base/native_element_values.h"
#include "label/encoders/graphics/graphic_emitters.h"

namespace orvane {

class GraphicRouteEncoder : public BaseEncoder {
 public:
  GraphicRouteEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup, GraphicFamily family);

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
  void EncodeTriangle(const KTriangle& triangle) override;
  void TakeOutput(std::string& out) override;

  // The element operations on plain values.
  void EncodeBoxValues(const ShapeValues& box);
  void EncodeEllipseValues(const ShapeValues& ellipse);
  void EncodeDiamondValues(const ShapeValues& diamond);
  void EncodeTriangleValues(const ShapeValues& triangle);
  void EncodeImageValues(const ImageValues& image);
  // An element's own bitmap at its anchor, turned by its rotation plus the page rotation.
  void EncodeElementBitmap(ElementBitmap element);

  // Native commands; false, nothing appended, when the element has to go the graphic route.
  virtual bool WriteText(const TextValues& text);
  virtual bool WriteBarcode(const BarcodeValues& barcode);
  virtual bool WriteBarcode2D(const Barcode2DValues& symbol);

 protected:
  // Appends the language's command that prints the graphic's rows with their top-left corner at origin
  // (printed dots).
  virtual void AppendGraphic(const GraphicOutput& graphic, kest::gfx::Point origin) = 0;
  // Plain boxes and ellipses; false sends the shape as a graphic.
  virtual bool WriteNativeBox(const ShapeValues& box);
  virtual bool WriteNativeEllipse(const ShapeValues& ellipse);

  // A rectangle on the printed label, right and bottom exclusive.
  struct LabelRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
  };

  // The line (sheet dots) as a graphic: dashed rules along their length, other lines on the canvas
  // between their end points.
  void LineGraphic(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle);
  // The printed rectangle of the sheet rectangle [x0, x1) x [y0, y1): its dots turned with the page, so
  // a dot of the drawing is the same dot on the label.
  LabelRect ToLabel(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;
  bool OnLabel(const LabelRect& r) const;
  // A native command's position (printed dots) on the label or on its right or bottom edge.
  bool OnLabel(kest::gfx::Point printed) const;
  // A solid axis-parallel line of width dots (x1 = x2 or y1 = y2, sheet dots), its stroke centred on it,
  // as its printed rectangle cut to the label: a solid bar cut is the same dots. False when nothing of it
  // is on the label.
  bool PrintedRule(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, LabelRect& rule) const;
  // Whether a rule's printed rectangle runs down the label (a vertical sheet line on an upright page).
  bool RunsDown(int32_t x1, int32_t x2) const;
  // The printed end points of an oblique line; false when one lies off the label (the line then takes
  // the graphic route).
  bool PrintedEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, kest::gfx::Point& a, kest::gfx::Point& b) const;
  // The outer edge of a plain shape's stroke, printed: true for an unrotated solid shape without fill
  // whose whole outline lies on the label (other shapes take the graphic route, cut to the label).
  bool PlainOutline(const ShapeValues& shape, LabelRect& outline) const;
  // A sheet point through the page rotation.
  kest::gfx::Point Printed(kest::gfx::Point sheetPoint) const;

  std::string output;

 private:
  // The anchor (sheet dots) through the page rotation, moved by the graphic's offset; nothing when drawn
  // is false. graphic comes from ClippedGraphic(anchor), so it never starts off the label.
  void PlaceGraphic(bool drawn, const GraphicOutput& graphic, kest::gfx::Point anchor, kest::gfx::Point offset);
  void EncodeClosedPolygon(const ShapeValues& shape, const int32_t* xy, int count);
  // A symbol turned by this rotation plus the page rotation can be handed over in 1 bit: a quarter turn
  // keeps whole pixels, and the family thresholds no 24-bit picture of its own.
  bool OneBitSymbol(int32_t elementRotation) const;

  GraphicFamily family_;
};

}  // namespace orvane
