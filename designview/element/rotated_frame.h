#pragma once
// The rotation an element draws in: for a non-zero angle the graphics state is saved and a rotation
// about the element's pixel origin is prepended to the world transform, until the frame ends.

#include <cstdint>

#include "platform/gfx/graphics.h"

namespace orvane {

class RotatedFrame {
 public:
  RotatedFrame(kest::gfx::Graphics& graphics, int32_t degrees, int32_t x, int32_t y);
  RotatedFrame(kest::gfx::Graphics& graphics, int32_t degrees, float x, float y);
  ~RotatedFrame();
  RotatedFrame(const RotatedFrame&) = delete;
  RotatedFrame& operator=(const RotatedFrame&) = delete;

 private:
  kest::gfx::Graphics& graphics_;
  bool saved_ = false;
  kest::gfx::GraphicsState state_ = 0;
};

}  // namespace orvane
