#pragma once
// A triangle in its box: types 2 and 3 with the right angle at the bottom-left corner, every other
// type with its apex in the middle of the top edge. Resized by four edge handles; type 3 keeps width
// equal to height and the types other than 1, 2 and 3 the equilateral proportion.

#include "designview/shape/d_shape.h"

namespace orvane {

class DTriangle : public DShape {
 public:
  explicit DTriangle(DPaper* paper);
  std::u16string GetDefaultName() const override;
  bool HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) override;
  void DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) override;
  // Inside the triangle or on its edges, in whole units.
  bool HitTest(DPoint p) const override;
  void DrawHandles(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen, const kest::gfx::SolidBrush& brush,
                   float zoom) override;

  int32_t triangleType = 1;

 protected:
  void BuildFigure(kest::gfx::Path& path, const kest::gfx::Rect& box, float zoom) const override;

 private:
  bool IsRight() const { return triangleType == 2 || triangleType == 3; }
};

}  // namespace orvane
