#pragma once
// A diamond through the middles of the box's sides.

#include "designview/shape/d_shape.h"

namespace orvane {

class DDiamond : public DShape {
 public:
  explicit DDiamond(DPaper* paper);
  std::u16string GetDefaultName() const override;
  // Strictly inside the diamond.
  bool HitTest(DPoint p) const override;

 protected:
  void BuildFigure(kest::gfx::Path& path, const kest::gfx::Rect& box, float zoom) const override;
};

}  // namespace orvane
