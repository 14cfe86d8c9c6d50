#include "label/element/rotation_transform.h"

namespace orvane {

void PrependRotationAbout(kest::gfx::Graphics& graphics, int32_t degrees, int32_t x, int32_t y) {
  kest::gfx::Matrix matrix = graphics.GetTransform();
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  matrix.Translate(fx, fy);
  matrix.Rotate(static_cast<float>(degrees));
  matrix.Translate(-fx, -fy);
  graphics.SetTransform(matrix);
}

}  // namespace orvane
