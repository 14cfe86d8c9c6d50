/*
 * Rotates a drawing about a chosen point by changing its current transform; the integer overload
 * forwards to the float one.
 */
#include "label/element/rotation_transform.h"

namespace orvane {

void PrependRotationAbout(kest::gfx::Graphics& graphics, int32_t degrees, int32_t x, int32_t y) {
  PrependRotationAbout(graphics, degrees, static_cast<float>(x), static_cast<float>(y));
}

void PrependRotationAbout(kest::gfx::Graphics& graphics, int32_t degrees, float fx, float fy) {
  kest::gfx::Matrix matrix = graphics.GetTransform();
  // A point meets these steps in reverse: pivot to origin, rotation, then back.
  matrix.Translate(fx, fy);
  matrix.Rotate(static_cast<float>(degrees));
  matrix.Translate(-fx, -fy);
  graphics.SetTransform(matrix);
}

}  // namespace orvane
