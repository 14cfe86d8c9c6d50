#pragma once
// Pixel buffers: opaque RGB, ARGB and 1-bit, rows padded to 32-bit words. The colour formats are kept
// one 32-bit word a pixel, the layouts the raster engine fills in place on the calling thread; the
// 24-bit files and exact alpha are made on export.

#include <cstdint>
#include <memory>

#include "platform/gfx/geometry.h"

namespace kest::gfx {

enum class PixelFormat : int {
  Rgb24,   // opaque RGB (24 bits of colour): one little-endian 0xFFRRGGBB word a pixel (B, G, R, 0xFF),
           // the top byte always 0xFF; created opaque white
  Argb32,  // one little-endian 0xAARRGGBB word a pixel (B, G, R, A), not premultiplied (premultiplied
           // only while a Graphics draws on it); created transparent black (all zero)
  Mono1,   // 1 bit a pixel, leftmost pixel in the most significant bit; created all 0.
           // As colours, 0 reads black and 1 white; encoders use the bits as they are.
};

class Bitmap {
 public:
  // Largest pixel count a bitmap may have (width * height).
  static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 27;

  Bitmap();  // null bitmap
  // Null when width or height is below 1, the pixel count exceeds kMaxPixels or what the thread's
  // bitmap allowance leaves (bitmap_allowance.h), or memory runs out.
  Bitmap(int width, int height, PixelFormat format = PixelFormat::Rgb24);
  ~Bitmap();
  Bitmap(Bitmap&&) noexcept;
  Bitmap& operator=(Bitmap&&) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  Bitmap Clone() const;  // null as a new bitmap of its size would be

  bool IsNull() const;
  int Width() const;
  int Height() const;
  int Stride() const;  // bytes a row, a multiple of 4
  PixelFormat Format() const;

  // The first row; each row lies Stride() bytes after the one before it. Null for a null bitmap.
  std::uint8_t* Bits();
  const std::uint8_t* Bits() const;
  // Row y in the layout of the format (Rgb24 writes keep the top byte 0xFF); null when y is out of
  // range or the bitmap is null.
  std::uint8_t* Row(int y);
  const std::uint8_t* Row(int y) const;

  // Any format. Out of range reads 0 and writes return false. 24-bit writes drop alpha; 1-bit writes
  // set the bit when the luminance is 128 or more (white).
  Argb GetPixel(int x, int y) const;
  bool SetPixel(int x, int y, Argb color);

  // 1-bit only: the raw bit. Out of range (or another format) reads false and writes return false.
  bool GetBit(int x, int y) const;
  bool SetBit(int x, int y, bool on);

  // Fills every pixel (1-bit: all bits set when the colour's luminance is 128 or more).
  void Fill(Argb color);

  struct Impl;

 private:
  friend struct BitmapAccess;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kest::gfx
