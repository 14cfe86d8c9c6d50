#pragma once
// Colours of element records: Windows COLORREF 0x00BBGGRR, red in the low byte; negative = none.
// ARGB conversion and luminance are those of the drawing layer (kest::gfx::ColorRefToArgb).

#include <cstdint>

#include "platform/gfx/geometry.h"

namespace orvane {

// Opaque ARGB from the three low bytes; -1 becomes opaque white.
inline constexpr kest::gfx::Argb ColorToArgb(int32_t colorRef) {
  return kest::gfx::ColorRefToArgb(colorRef);
}

// (299 R + 587 G + 114 B + 500) / 1000 of the colour.
int ColorLuminance(int32_t colorRef);

// Luminance below 128.
bool IsDarkColor(int32_t colorRef);

// Strokes and text: the colour made opaque, or opaque black in monochrome drawing.
kest::gfx::Argb InkArgb(bool mono, int32_t colorRef);

inline constexpr int ColorRefRed(int32_t colorRef) { return colorRef & 0xFF; }
inline constexpr int ColorRefGreen(int32_t colorRef) { return (colorRef >> 8) & 0xFF; }
inline constexpr int ColorRefBlue(int32_t colorRef) { return (colorRef >> 16) & 0xFF; }

}  // namespace orvane
