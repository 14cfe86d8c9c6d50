#pragma once
// A straight line between its origin and an end point, with the outline pen. Never rotated.

#include <cstdint>

#include "designview/element/d_element.h"

namespace orvane {

class DLine : public DElement {
 public:
  explicit DLine(DPaper* paper);

  std::u16string GetDefaultName() const override;
  // Both points turn with the page; the angle stays.
  void Rotate90() override;
  // Spanned by the two points.
  void GetBounds(DRect& out) const override;
  // Start point = left, top; end point = right, bottom.
  void SetBounds(const DRect& bounds) override;
  // The start point, then the end point: code 8 with index 0 or 1.
  bool HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) override;
  // Moves the grabbed end point from where it was at the hit; constrain makes the line horizontal
  // or vertical, whichever it is closer to.
  void DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) override;
  // Within 3 screen pixels (at the zoom last drawn or hit-tested) of the segment, strictly between
  // its ends; a line of length 0 is never hit.
  bool HitTest(DPoint p) const override;
  void MoveBy(int32_t dx, int32_t dy) override;
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;
  void DrawHandles(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen, const kest::gfx::SolidBrush& brush,
                   float zoom) override;

  int32_t x2 = 0;
  int32_t y2 = 0;
  int32_t strokeWidth = 20;
  int32_t strokeColor = 0;
  int32_t dashStyle = 0;

 private:
  float hitZoom_ = 1.0f;
  DPoint grabbed_[2];  // the end points at the last handle hit
};

}  // namespace orvane
