#pragma once
// The ellipse inscribed in the element's box.

#include "designview/shape/d_shape.h"

namespace orvane {

class DEllipse : public DShape {
 public:
  explicit DEllipse(DPaper* paper);
  std::u16string GetDefaultName() const override;
  // Strictly inside the ellipse.
  bool HitTest(DPoint p) const override;

 protected:
  void BuildFigure(kest::gfx::Path& path, const kest::gfx::Rect& box, float zoom) const override;
};

}  // namespace orvane
