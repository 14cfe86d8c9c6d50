/*
 * Turns and stretches element bitmaps and reduces them to 1 bit. Turning by odd angles and scaling
 * draw the source through a Graphics onto a fresh 24-bit bitmap, and a failed allocation or
 * drawing gives a null bitmap, not a half-drawn one. Quarter turns skip that drawing. A source
 * that is already 1-bit is adjusted in its own memory, while other formats go through the
 * threshold.
 */
#include "label/encoders/render/bitmap_convert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "label/element/dot_math.h"
#include "label/element/units.h"
#include "label/picture/picture_bytes.h"
#include "label/picture/picture_threshold.h"
#include "platform/gfx/bitmap_ops.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/matrix.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::Point;
using kest::gfx::PointF;

namespace {

struct IntBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Bounding box of the rectangle (x, y, w, h) turned about the origin, corners rounded to whole dots;
// the origin itself is included.
IntBox TurnedBox(int angle, int x, int y, int w, int h) {
  kest::gfx::Matrix m;
  m.Rotate(static_cast<float>(angle));
  const float left = float(x), top = float(y), right = left + float(w), bottom = top + float(h);
  const PointF corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  // The zero start is what takes in the origin. A 30 x 40 rectangle at (10, 20) turned by 90
  // degrees spans x -60 to -20 and y 10 to 40, and the box becomes left -60, top 0, right 0,
  // bottom 40.
  IntBox box;
  for (const PointF& c : corners) {
    const PointF p = m.Map(c);
    const int px = SaturateInt32(std::llround(p.x));
    const int py = SaturateInt32(std::llround(p.y));
    box.left = std::min(box.left, px);
    box.top = std::min(box.top, py);
    box.right = std::max(box.right, px);
    box.bottom = std::max(box.bottom, py);
  }
  return box;
}

}  // namespace

Bitmap RotateBitmap(Bitmap source, int angle, Point* position) {
  if (source.IsNull()) return {};
  const int w = source.Width();
  const int h = source.Height();
  if (position != nullptr) {
    const IntBox moved = TurnedBox(angle, position->x, position->y, w, h);
    position->x = moved.left;
    position->y = moved.top;
  }
  const int degrees = NormalizeRotation(angle);
  // An angle of 0 takes this branch too, so a source that is not 24-bit is still drawn on white
  // first.
  if (degrees % 90 == 0) {
    Bitmap flat = source.Format() == kest::gfx::PixelFormat::Rgb24 ? std::move(source) : DrawOnWhite(source);
    return kest::gfx::RotateQuarter(flat, degrees);
  }
  // The picture's own corner is the origin here, so including the origin adds no empty space. A
  // 100 x 100 picture at 45 degrees gives left -71, top 0, right 71, bottom 141, hence a 142 x 141
  // bitmap.
  const IntBox box = TurnedBox(angle, 0, 0, w, h);
  Bitmap turned(box.right - box.left, box.bottom - box.top, kest::gfx::PixelFormat::Rgb24);
  if (turned.IsNull()) return {};
  kest::gfx::Graphics g(turned);
  // Brings the box's top-left corner to pixel (0, 0), in the 45 degree example a shift of 71 to
  // the right. Without it the part left of the origin would be cut off.
  g.TranslateTransform(static_cast<float>(-box.left), static_cast<float>(-box.top));
  g.RotateTransform(static_cast<float>(angle));
  g.DrawImage(source, kest::gfx::RectF{0, 0, float(w), float(h)});
  if (g.GetLastStatus() != kest::gfx::Status::Ok) return {};
  return turned;
}

Bitmap ScaleBitmap(Bitmap source, int width, int height) {
  if (source.IsNull() || width <= 0 || height <= 0) return {};
  // An equal size returns the source in its own format, so callers must not count on 24 bits.
  if (source.Width() == width && source.Height() == height) return source;
  Bitmap scaled(width, height, kest::gfx::PixelFormat::Rgb24);
  if (scaled.IsNull()) return {};
  kest::gfx::Graphics g(scaled);
  g.DrawImage(source, kest::gfx::RectF{0, 0, float(width), float(height)});
  if (g.GetLastStatus() != kest::gfx::Status::Ok) return {};
  return scaled;
}

Bitmap ScaleBitmapPart(Bitmap source, int width, int height, const kest::gfx::Rect& window) {
  if (source.IsNull() || width <= 0 || height <= 0 || window.width <= 0 || window.height <= 0) return {};
  Bitmap part(window.width, window.height, kest::gfx::PixelFormat::Rgb24);
  if (part.IsNull()) return {};
  kest::gfx::Graphics g(part);
  // Draws the whole stretched picture moved back by the window's corner, so the scale is that of
  // the full picture and neighbouring windows join. With width 800 and a window at x 200, 100
  // wide, it runs from -200 to 600 and the bitmap catches columns 200 to 299.
  g.DrawImage(source, kest::gfx::RectF{float(-window.x), float(-window.y), float(width), float(height)});
  if (g.GetLastStatus() != kest::gfx::Status::Ok) return {};
  return part;
}

// Inverts n bytes, thirty-two or eight at a time where it can.
void InvertBytes(uint8_t* bytes, size_t n) {
  // The words are copied with memcpy because the bytes need not be aligned. For 45 bytes the loops
  // take 32, then 8, then 5 single ones.
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    uint64_t words[4];
    std::memcpy(words, bytes + i, sizeof words);
    for (uint64_t& word : words) word = ~word;
    std::memcpy(bytes + i, words, sizeof words);
  }
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    word = ~word;
    std::memcpy(bytes + i, &word, 8);
  }
  for (; i < n; ++i) bytes[i] = static_cast<uint8_t>(~bytes[i]);
}

// A 1-bit source as it is (0 black), inverted for blackIsOne, its row padding made the background.
Bitmap PassMonochrome(Bitmap source, bool blackIsOne) {
  const int width = source.Width(), height = source.Height();
  const auto stride = static_cast<size_t>(source.Stride());
  // The padding lies in the last 32-bit word of each row (the stride is whole words): set by one mask.
  const size_t lastWord = stride - 4;
  uint8_t padding[4];
  for (size_t k = 0; k < 4; ++k) {
    const int64_t firstPixel = static_cast<int64_t>(lastWord + k) * 8;
    const int64_t inside = std::clamp<int64_t>(width - firstPixel, 0, 8);  // pixels of that byte
    // Ones mark the bits past the width. For width 50 the stride is 8, the last word starts at
    // pixel 32, its bytes hold 8, 8, 2 and 0 pixels, and the mask bytes are 00, 00, 3F and FF.
    padding[k] = static_cast<uint8_t>(0xFFu >> inside);
  }
  uint32_t mask;
  std::memcpy(&mask, padding, 4);
  uint8_t* const first = source.Bits();
  // The mask is zero when the width is a multiple of 32, and the rows are then left alone.
  for (int y = 0; mask != 0 && y < height; ++y) {
    uint8_t* row = first + static_cast<size_t>(y) * stride;
    uint32_t word;
    std::memcpy(&word, row + lastWord, 4);
    word |= mask;
    std::memcpy(row + lastWord, &word, 4);
  }
  // Must follow the padding step: the padding was set to ones as white, and inverting the full
  // stride turns it into the clear background that blackIsOne needs.
  if (blackIsOne) InvertBytes(first, stride * static_cast<size_t>(height));
  return source;
}

Bitmap ToMonochromeBitmap(Bitmap source, bool blackIsOne) {
  if (!source.IsNull() && source.Format() == kest::gfx::PixelFormat::Mono1)
    return PassMonochrome(std::move(source), blackIsOne);
  return ThresholdToMono(source, blackIsOne);
}

}  // namespace orvane
