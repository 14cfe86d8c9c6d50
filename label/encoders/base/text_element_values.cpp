// The text element's picture for the encoders that print text as a graphic.

#include "label/encoders/base/element_values.h"
#include "label/text/k_label.h"

namespace orvane {

bool RenderElement(const KLabel& text, ElementBitmap& out, const CanvasWindowSource& canvasWindows) {
  const kest::gfx::Point corner{text.xDots, text.yDots};
  // The text's picture starts at its corner: the window's corner moves the picture with it.
  kest::gfx::Point partCorner;
  // The encoders take the picture in 1 bit: it is made so where that needs no colour picture.
  const CanvasWindow window =
      NotingPartCorner(canvasWindows ? canvasWindows(corner, text.rotation) : CanvasWindow{}, partCorner);
  out.bitmap = text.rotation % 90 == 0 ? text.CreateMonoBitmap(window) : text.CreateBitmap(window);
  if (out.bitmap.IsNull()) return false;
  out.anchor = corner;
  out.position = partCorner;
  out.rotation = text.rotation;
  return true;
}

}  // namespace orvane
