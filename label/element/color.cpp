/*
 * Maps element colours through the drawing layer; monochrome ink ignores the colour given, even a
 * negative one.
 */
#include "label/element/color.h"

namespace orvane {

int ColorLuminance(int32_t colorRef) {
  return kest::gfx::Luminance(kest::gfx::ColorRefToArgb(colorRef));
}

bool IsDarkColor(int32_t colorRef) {
  return ColorLuminance(colorRef) < 128;
}

kest::gfx::Argb InkArgb(bool mono, int32_t colorRef) {
  return mono ? kest::gfx::kOpaqueBlack : kest::gfx::ColorRefToArgb(colorRef);
}

}  // namespace orvane
