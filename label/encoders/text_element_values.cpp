// The text element's picture for the encoders that print text as a graphic.

#include "label/encoders/element_values.h"
#include "label/text/k_label.h"

namespace orvane {

bool RenderElement(const KLabel& text, ElementBitmap& out) {
  out.bitmap = text.CreateBitmap();
  if (out.bitmap.IsNull()) return false;
  out.anchor = kest::gfx::Point{text.xDots, text.yDots};
  out.rotation = text.rotation;
  return true;
}

}  // namespace orvane
