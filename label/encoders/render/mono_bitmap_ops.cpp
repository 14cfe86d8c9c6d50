/*
 * Turns and cuts 1-bit bitmaps by working on the packed bytes of their rows, where the leftmost
 * pixel is the top bit of a byte. Both functions leave the source untouched and build a new
 * bitmap. The turn visits pixels and writes just the set ones, while the cut shifts whole bytes
 * into place.
 */
#include "label/encoders/render/mono_bitmap_ops.h"

#include <cstddef>
#include <cstdint>

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;

Bitmap TurnMonoQuarter(const Bitmap& source, int degrees) {
  if (source.IsNull() || source.Format() != PixelFormat::Mono1) return {};
  if (degrees == 0) return source.Clone();
  if (degrees != 90 && degrees != 180 && degrees != 270) return {};
  const int w = source.Width(), h = source.Height();
  const bool swap = degrees != 180;
  Bitmap out(swap ? h : w, swap ? w : h, PixelFormat::Mono1);
  if (out.IsNull()) return out;
  // A new bitmap is all clear: only the set bits are written. Its rows lie one stride apart.
  const auto stride = static_cast<size_t>(out.Stride());
  uint8_t* const first = out.Row(0);
  // Checked once on the last row, so that the address of each set pixel can be computed instead of
  // asked for with a Row call.
  const bool contiguous = out.Row(out.Height() - 1) == first + static_cast<size_t>(out.Height() - 1) * stride;
  const auto set = [&](int x, int y) {
    uint8_t* row = contiguous ? first + static_cast<size_t>(y) * stride : out.Row(y);
    // Pixel 10 lies in byte 1 under mask 0x20.
    row[x >> 3] = static_cast<uint8_t>(row[x >> 3] | (0x80u >> (x & 7)));
  };
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = source.Row(y);
    for (int x = 0; x < w; ++x) {
      if ((src[x >> 3] & (0x80u >> (x & 7))) == 0) continue;
      // In a source 3 wide and 2 high, pixel (0, 0) goes to (1, 0) at 90 degrees, (2, 1) at 180
      // and (0, 2) at 270.
      if (degrees == 90)
        set(h - 1 - y, x);
      else if (degrees == 180)
        set(w - 1 - x, h - 1 - y);
      else
        set(y, w - 1 - x);
    }
  }
  return out;
}

Bitmap CutMono(const Bitmap& source, const kest::gfx::Rect& part) {
  // Subtracting the part's size from the source's, after the size is known to be positive, avoids
  // the overflow that x + width could meet.
  if (source.IsNull() || source.Format() != PixelFormat::Mono1 || part.width <= 0 || part.height <= 0 ||
      part.x < 0 || part.y < 0 || part.x > source.Width() - part.width || part.y > source.Height() - part.height)
    return {};
  Bitmap out(part.width, part.height, PixelFormat::Mono1);
  if (out.IsNull()) return out;
  const int shift = part.x & 7;
  const int bytes = (part.width + 7) / 8;
  const int sourceBytes = (source.Width() + 7) / 8;
  for (int y = 0; y < part.height; ++y) {
    const uint8_t* src = source.Row(part.y + y) + (part.x >> 3);
    const int available = sourceBytes - (part.x >> 3);  // bytes of src inside the row's pixels
    uint8_t* dst = out.Row(y);
    for (int i = 0; i < bytes; ++i) {
      const unsigned high = src[i];
      // Each output byte joins two source bytes. With part.x 11 the first byte is skipped and the
      // shift is 3, so 5 bits come from src[i] and 3 from src[i + 1]. The test on available keeps
      // the last read inside the row.
      const unsigned low = shift != 0 && i + 1 < available ? src[i + 1] : 0;
      dst[i] = static_cast<uint8_t>(((high << shift) | (low >> (8 - shift))) & 0xFF);
    }
    // Bits past the part's width are cleared.
    if (part.width % 8 != 0) dst[bytes - 1] = static_cast<uint8_t>(dst[bytes - 1] & (0xFF00u >> (part.width % 8)));
  }
  return out;
}

}  // namespace orvane
