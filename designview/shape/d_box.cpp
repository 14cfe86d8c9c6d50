#include "designview/shape/d_box.h"

#include <algorithm>

#include "designview/element/d_kinds.h"
#include "label/shape/rounded_rectangle.h"
#include "platform/gfx/path.h"

namespace orvane {

DBox::DBox(DPaper* paper) : DShape(d_kind::kBox, paper, 10) {}

std::u16string DBox::GetDefaultName() const { return u"矩形"; }

void DBox::BuildFigure(kest::gfx::Path& path, const kest::gfx::Rect& box, float zoom) const {
  int32_t r = 0;
  if (cornerRadius >= 1) r = Zoomed(std::min(std::min(width, height) / 2, cornerRadius), zoom);
  // Without a radius of a whole pixel the arcs are left out and the sides make the plain rectangle.
  AddRoundedRectangle(path, box.x, box.y, box.width, box.height, r >= 1 ? r : 0);
}

}  // namespace orvane
