#pragma once
// Word art drawn black on a new white 24-bit bitmap: the text along an arc or an arch, or stretched,
// sloped, bulged or pinched to the element's box.

#include <cstdint>
#include <string>

#include "label/element/font_block.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

// Shapes: 0 stretch, 1 arc, 2 slope down, 3 slope up, 4 bulge, 5 pinch, 6 arch up, 7 arch down.
struct WordArtParams {
  std::u16string text;
  FontBlock font;  // height in dots
  int32_t width = 0;
  int32_t height = 0;
  int32_t style = 0;
  float stepAngle = 0;  // degrees between the characters of the arc
  float penWidth = 1;
  bool outline = false;  // stroke the glyph outlines instead of filling them
};

// Null for an empty text or a size that gives no bitmap; a face the drawing layer does not know is
// drawn in the fallback family.
kest::gfx::Bitmap RenderWordArtBitmap(const WordArtParams& params);

}  // namespace orvane
