/*
 * Works on whole pixels: copying and turning move 32-bit words directly where both layouts match
 * and otherwise go bit by bit or through colour conversion, while the region fill rasterises a
 * path into a mask and overwrites the pixels the mask leaves at zero.
 */
#include "platform/gfx/bitmap_ops.h"

#include <algorithm>
#include <cstring>

#include <QPainter>

#include "platform/gfx/bitmap_access.h"
#include "platform/gfx/qt_convert.h"

namespace kest::gfx {
namespace {

// Bytes a pixel when both bitmaps keep their pixels in the same colour layout, else 0.
int SameColourLayout(const Bitmap& a, const Bitmap& b) {
  // Compares the images' current formats, not Format(): an Argb32 bitmap is premultiplied while a
  // Graphics draws on it, and its words cannot then be copied raw into one that is not. Both
  // bitmaps must be non-null.
  const QImage::Format f = BitmapAccess::Image(a)->format();
  return f == BitmapAccess::Image(b)->format() && f != QImage::Format_Mono ? 4 : 0;
}

}  // namespace

bool CopyInto(Bitmap& sheet, const Bitmap& cell, int x, int y) {
  if (sheet.IsNull() || cell.IsNull()) return false;
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  // Widened so that x plus the cell width cannot overflow. A cell 10 wide at x = -3 on a sheet 5
  // wide gives x0 = 0 and x1 = 5, reading cell columns 3 to 7.
  const int x1 = int(std::min<long long>(sheet.Width(), (long long)x + cell.Width()));
  const int y1 = int(std::min<long long>(sheet.Height(), (long long)y + cell.Height()));
  if (x0 >= x1 || y0 >= y1) return false;
  const PixelFormat f = sheet.Format();
  const int bpp = SameColourLayout(sheet, cell);
  for (int sy = y0; sy < y1; ++sy) {
    if (bpp > 0) {
      std::memcpy(sheet.Row(sy) + std::size_t(x0) * bpp, cell.Row(sy - y) + std::size_t(x0 - x) * bpp,
                  std::size_t(x1 - x0) * bpp);
    } else if (f == PixelFormat::Mono1 && cell.Format() == PixelFormat::Mono1) {
      for (int sx = x0; sx < x1; ++sx) sheet.SetBit(sx, sy, cell.GetBit(sx - x, sy - y));
    } else {
      for (int sx = x0; sx < x1; ++sx) sheet.SetPixel(sx, sy, cell.GetPixel(sx - x, sy - y));
    }
  }
  return true;
}

Bitmap RotateQuarter(const Bitmap& source, int degrees) {
  if (source.IsNull() || (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270)) return {};
  if (degrees == 0) return source.Clone();
  const int w = source.Width(), h = source.Height();
  const bool swap = degrees != 180;
  Bitmap out(swap ? h : w, swap ? w : h, source.Format());
  if (out.IsNull()) return out;
  const int bpp = SameColourLayout(source, out);
  const bool mono = source.Format() == PixelFormat::Mono1;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = source.Row(y);
    for (int x = 0; x < w; ++x) {
      int dx = 0, dy = 0;
      if (degrees == 90) {
        // In a 3 x 2 source, pixel (0, 0) lands at (1, 0), the top right of the 2 x 3 result.
        dx = h - 1 - y;
        dy = x;
      } else if (degrees == 180) {
        dx = w - 1 - x;
        dy = h - 1 - y;
      } else {
        dx = y;
        dy = w - 1 - x;
      }
      if (bpp > 0)
        std::memcpy(out.Row(dy) + std::size_t(dx) * bpp, src + std::size_t(x) * bpp, std::size_t(bpp));
      else if (mono)
        out.SetBit(dx, dy, (src[x >> 3] & (0x80 >> (x & 7))) != 0);
      else
        out.SetPixel(dx, dy, source.GetPixel(x, y));
    }
  }
  return out;
}

bool FillOutside(Bitmap& target, const Path& region, Argb color) {
  Bitmap::Impl* pixels = BitmapAccess::Pixels(target);
  // The loop below stores color as a plain 32-bit word, which fits neither 1-bit rows nor pixels
  // premultiplied during drawing.
  if (pixels == nullptr || pixels->image.isNull() || pixels->drawnOn || target.Format() == PixelFormat::Mono1)
    return false;
  QImage& image = pixels->image;
  QImage inside(image.size(), QImage::Format_Alpha8);
  if (inside.isNull()) return false;
  inside.fill(0);
  {
    QPainter painter(&inside);
    // Without smoothing a pixel is either wholly in the mask or zero, so the test below has no
    // partly covered edge to decide.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(ToQPainterPath(region), Qt::black);
  }
  // Keeps the top byte of Rgb24 at 0xFF: 0x00123456 is stored as 0xFF123456.
  const std::uint32_t value = target.Format() == PixelFormat::Rgb24 ? (color | 0xFF000000u) : color;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const uchar* mask = inside.constScanLine(y);
    for (int x = 0; x < image.width(); ++x)
      if (mask[x] == 0) row[x] = value;
  }
  return true;
}

}  // namespace kest::gfx
