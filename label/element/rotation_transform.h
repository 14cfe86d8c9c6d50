#pragma once
// Turning the world transform of a drawing about an element's corner.

#include <cstdint>

#include "platform/gfx/graphics.h"

namespace orvane {

// Prepends a rotation by `degrees` about (x, y) to the current world transform; a failed call
// leaves its status in the graphics object.
void PrependRotationAbout(kest::gfx::Graphics& graphics, int32_t degrees, int32_t x, int32_t y);
void PrependRotationAbout(kest::gfx::Graphics& graphics, int32_t degrees, float x, float y);

}  // namespace orvane
