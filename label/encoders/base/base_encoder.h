#pragma once
// Base of the printer command encoders: the operations in the order the print engine drives them, the
// sheet extent and origin shift of the page rotation, and the bodies every language shares.

#include <cstdint>
#include <string>

#include "label/element/canvas_window.h"
#include "label/encoders/base/element_values.h"
#include "label/encoders/graphics/graphic_clip.h"
#include "label/encoders/graphics/graphic_emitters.h"
#include "platform/gfx/geometry.h"

namespace orvane {

class KPaper;
struct RfidContent;

// Width and height of the whole sheet in dots: the cells with their gaps and the margins.
struct SheetSize {
  int32_t width = 0;
  int32_t height = 0;
};
SheetSize SheetExtent(const KPaper& paper);

// 90, 180 or 270 when the rotation's remainder of 360 is one of them, else 0.
int32_t EncoderRotation(int32_t pageRotation);

class BaseEncoder {
 public:
  // copies is at least 1 (the caller refuses less); printerSetup non-zero adds printer set-up commands.
  BaseEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup);

  // A straight line in sheet dots before the page rotation; the implementation applies TransformPoint.
  virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) = 0;
  // The line turned by angle degrees about (cx, cy), then DrawLine.
  virtual void DrawRotatedLine(int32_t cx, int32_t cy, int32_t angle, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t width, int32_t dashStyle);
  virtual ~BaseEncoder();
  // Empties the output, sets the origin shift and writes the label header.
  virtual void BeginLabel() = 0;
  // Writes the trailer with the print quantity.
  virtual void EndLabel() = 0;
  virtual void EncodeLine(const KLine& line);
  virtual void EncodeBox(const KBox& box) = 0;
  virtual void EncodeEllipse(const KEllipse& ellipse) = 0;
  virtual void EncodeText(const KLabel& text) = 0;
  virtual void EncodeImage(const KImage& image) = 0;
  virtual void EncodeTable(const KTable& table);
  virtual void EncodeBarcode(const KBarcode& barcode) = 0;
  virtual void EncodeBarcode2D(const KBarcode2D& symbol) = 0;
  virtual void EncodeDiamond(const KDiamond& diamond) = 0;
  virtual void EncodePath(const KPath& path) = 0;
  virtual void EncodeWordArt(const KWordArt& wordArt) = 0;
  virtual void EncodeGrid(const KGrid& grid) = 0;
  virtual void EncodeNutritionFacts(const KNutritionFacts& panel) = 0;
  virtual void EncodeLabelGrid(const KLabelGrid& grid) = 0;
  virtual void EncodeBarcodeGrid(const KBarcodeGrid& grid) = 0;
  virtual void EncodeBarcode2DGrid(const KBarcode2DGrid& grid) = 0;
  // The label's tag data (UTF-8). A language without tag commands refuses a label that asks for a tag
  // write (EncodeRfidValues): its printer would print the label and leave the tag unwritten.
  virtual void EncodeRfid(const RfidContent& content, const std::string& tagData);
  virtual void EncodeTriangle(const KTriangle& triangle) = 0;
  // Replaces out with a copy of the finished command bytes.
  virtual void TakeOutput(std::string& out) = 0;

  // Sheet point to printed point: turned by the page rotation, then moved by the origin shift.
  void TransformPoint(kest::gfx::Point& point) const;

  // The label clip of a graphic anchored at a sheet point: the anchor on the label (TransformPoint) and
  // the printed width and length, each at most LabelReach() (and that reach where the sheet has no
  // size). Every graphic the encoders send goes through it.
  LabelClip ClipAt(kest::gfx::Point sheetAnchor) const;
  // The farthest dot from the label's corner, across and along, that the language's commands place:
  // what lies beyond is not printed, so no graphic reaches past it.
  virtual int32_t LabelReach() const;
  // An empty graphic output with the clip of ClipAt.
  GraphicOutput ClippedGraphic(kest::gfx::Point sheetAnchor) const;
  // The canvas window of an element anchored at a sheet point and turned by angle: only what lands on
  // the label is rendered.
  CanvasWindow CanvasWindowAt(kest::gfx::Point sheetAnchor, int32_t angle) const;
  // CanvasWindowAt for an element's anchor and own rotation (turned by ElementAngle).
  CanvasWindowSource CanvasWindows() const;
  // An element's own rotation plus the page rotation, 0..359.
  int32_t ElementAngle(int32_t elementRotation) const;

  // Why a job must not be printed as encoded.
  enum class Refusal {
    kNone,
    kTagData,         // tag data the language cannot carry safely
    kTagUnsupported,  // a tag write or lock the language has no command for
  };
  // True when the job must not be printed as encoded.
  bool Refused() const { return refusal_ != Refusal::kNone; }
  Refusal RefusalReason() const { return refusal_; }

  // The shared bodies on plain values; the element operations read the element and call these.
  void EncodeLineValues(const LineValues& line);
  void EncodeTableValues(const TableValues& table);
  // The tag write of a language without tag commands: refused unless the content's type writes no tag.
  void EncodeRfidValues(int32_t rfidType);

 protected:
  // Sets originShiftX and originShiftY from the sheet extent and the rotation; called by BeginLabel.
  void ApplyOriginShift();
  void Refuse(Refusal why = Refusal::kTagData) {
    if (refusal_ == Refusal::kNone) refusal_ = why;
  }

  const KPaper& paper;
  int32_t copies;
  int32_t rotation;
  int32_t originShiftX = 0;
  int32_t originShiftY = 0;
  int32_t printerSetup;

 private:
  Refusal refusal_ = Refusal::kNone;
};

}  // namespace orvane
