#pragma once
// Fields the two symbol grids read alike.

#include <cstdint>

#include "label/barcode/symbol_drawing.h"

namespace orvane {

// A stored module size at the output resolution; a size of 0 or less stays as it is, so that it
// still means "no symbols".
inline int32_t GridModuleSize(int32_t stored, int32_t dpi, int32_t templateDpi) {
  return stored > 0 ? ScaledModuleWidth(stored, dpi, templateDpi) : stored;
}

}  // namespace orvane
