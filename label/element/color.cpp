#include "label/element/color.h"

namespace orvane {

uint32_t ColorToArgb(int32_t colorRef) {
  return 0xFF000000u | static_cast<uint32_t>(RedOf(colorRef)) << 16 |
         static_cast<uint32_t>(GreenOf(colorRef)) << 8 | static_cast<uint32_t>(BlueOf(colorRef));
}

int ColorLuminance(int32_t colorRef) {
  return (299 * RedOf(colorRef) + 587 * GreenOf(colorRef) + 114 * BlueOf(colorRef) + 500) / 1000;
}

uint32_t InkArgb(bool mono, int32_t colorRef) {
  return mono ? kMonoInkArgb : ColorToArgb(colorRef);
}

bool IsDarkColor(int32_t colorRef) {
  return ColorLuminance(colorRef) < 128;
}

}  // namespace orvane
