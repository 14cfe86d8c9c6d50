/*
 * Scales the bars through TransformBars, then brings the nominal size and the bounds in line with
 * them.
 */
#include "barcode/path/fit_barcode_path.h"

namespace BarcodeLib {

bool FitBarcodePath(BarcodePath& path, const TargetSize* target) {
  if (target == nullptr || target->width <= 0 || target->height <= 0 || path.IsEmpty()) return false;
  // IsEmpty has ruled out a width or height of 0; 200 stretched to 300 gives 1.5.
  const float sx = static_cast<float>(target->width) / static_cast<float>(path.width);
  const float sy = static_cast<float>(target->height) / static_cast<float>(path.height);
  kest::gfx::Matrix scale;
  scale.Scale(sx, sy);
  path.TransformBars(&scale);
  path.width = target->width;
  path.height = target->height;
  path.bounds.x *= sx;
  path.bounds.width *= sx;
  path.bounds.y *= sy;
  path.bounds.height *= sy;
  return true;
}

}  // namespace BarcodeLib
