#pragma once
// Colours of element records: Windows COLORREF 0x00BBGGRR, red in the low byte; negative = none.

#include <cstdint>

namespace orvane {

// Opaque ARGB (0xAARRGGBB) from the three low bytes; -1 becomes opaque white.
uint32_t ColorToArgb(int32_t colorRef);

// (299 R + 587 G + 114 B + 500) / 1000.
int ColorLuminance(int32_t colorRef);

// Luminance below 128.
bool IsDarkColor(int32_t colorRef);

// Strokes and text: the colour, or opaque black in monochrome drawing.
uint32_t InkArgb(bool mono, int32_t colorRef);

// Strokes and text of monochrome drawing.
inline constexpr uint32_t kMonoInkArgb = 0xFF000000u;
inline constexpr uint32_t kOpaqueWhiteArgb = 0xFFFFFFFFu;

inline constexpr int RedOf(int32_t colorRef) { return colorRef & 0xFF; }
inline constexpr int GreenOf(int32_t colorRef) { return (colorRef >> 8) & 0xFF; }
inline constexpr int BlueOf(int32_t colorRef) { return (colorRef >> 16) & 0xFF; }

}  // namespace orvane
