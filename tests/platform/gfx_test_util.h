#pragma once
// Pixel probes shared by the drawing tests.

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace kest::gfx::testing {

inline bool IsDark(const Bitmap& b, int x, int y) { return Luminance(b.GetPixel(x, y)) < 128; }

// Bounding box of the dark pixels; width 0 when there are none.
inline Rect DarkBounds(const Bitmap& b) {
  int minX = b.Width(), minY = b.Height(), maxX = -1, maxY = -1;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (IsDark(b, x, y)) {
        minX = x < minX ? x : minX;
        minY = y < minY ? y : minY;
        maxX = x > maxX ? x : maxX;
        maxY = y > maxY ? y : maxY;
      }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

inline int CountDark(const Bitmap& b) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += IsDark(b, x, y) ? 1 : 0;
  return n;
}

}  // namespace kest::gfx::testing
