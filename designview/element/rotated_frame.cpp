/*
 * Scopes a turned coordinate system: the constructor saves the graphics state before turning it
 * and the destructor restores it, so nested frames must end in reverse order.
 */
#include "designview/element/rotated_frame.h"

#include "label/element/rotation_transform.h"

namespace orvane {

RotatedFrame::RotatedFrame(kest::gfx::Graphics& graphics, int32_t degrees, int32_t x, int32_t y)
    : graphics_(graphics) {
  // With saved_ left false, the destructor restores nothing.
  if (degrees == 0) return;
  state_ = graphics_.Save();
  saved_ = true;
  PrependRotationAbout(graphics_, degrees, x, y);
}

RotatedFrame::RotatedFrame(kest::gfx::Graphics& graphics, int32_t degrees, float x, float y) : graphics_(graphics) {
  if (degrees == 0) return;
  state_ = graphics_.Save();
  saved_ = true;
  PrependRotationAbout(graphics_, degrees, x, y);
}

RotatedFrame::~RotatedFrame() {
  if (saved_) graphics_.Restore(state_);
}

}  // namespace orvane
