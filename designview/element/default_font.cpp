/*
 * Builds a FontBlock for a given face name, cutting names that would overrun the block's fixed
 * array.
 */
#include "designview/element/default_font.h"

#include <algorithm>

#include "label/element/dot_math.h"

namespace orvane {

FontBlock NinePointFont(std::u16string_view face) {
  FontBlock f;
  f.height = MulDiv(9, 2540, 72);
  f.width = 10000;
  f.weight = 400;
  face.copy(f.faceName.data(), std::min(face.size(), f.faceName.size() - 1));
  return f;
}

}  // namespace orvane
