#pragma once
// A rectangle, with rounded corners from a radius of 1.

#include "designview/shape/d_shape.h"

namespace orvane {

class DBox : public DShape {
 public:
  explicit DBox(DPaper* paper);
  std::u16string GetDefaultName() const override;

  int32_t cornerRadius = 0;  // 0.01 mm; kept to half the shorter side

 protected:
  void BuildFigure(kest::gfx::Path& path, const kest::gfx::Rect& box, float zoom) const override;
};

}  // namespace orvane
