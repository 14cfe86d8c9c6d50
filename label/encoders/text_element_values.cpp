// The text element's picture for the encoders that print text as a graphic.

#include "label/encoders/element_values.h"
#include "label/text/k_label.h"

namespace orvane {

bool RenderElement(const KLabel& text, ElementBitmap& out, const WindowSource& windows) {
  const kest::gfx::Point corner{text.xDots, text.yDots};
  // The text's picture starts at its corner: the window's corner moves the picture with it.
  kest::gfx::Point partCorner;
  out.bitmap = text.CreateBitmap(NotingPartCorner(windows ? windows(corner, text.rotation) : CanvasWindow{}, partCorner));
  if (out.bitmap.IsNull()) return false;
  out.anchor = corner;
  out.position = partCorner;
  out.rotation = text.rotation;
  return true;
}

}  // namespace orvane
