/*
 * Paints black dots into pictures that hold one element per dot, unpacks bit rows into such a
 * picture and lays one picture over another. The rectangle, ring and line helpers only work out
 * which dots they cover and set them through MarkDot, which checks the bounds. Errors travel
 * inside the picture: after the first failure MarkDot changes nothing more, so a caller can paint
 * on and check ok once at the end. BlankLabel has to come first, since painting needs a sized
 * picture.
 */
#include "tests/support/printed_job.h"

#include <algorithm>
#include <cmath>

namespace kest::test {

RasterPicture BlankLabel(int width, int height) {
  RasterPicture p;
  if (width < 1 || height < 1) {
    p.error = "no label size";
    return p;
  }
  p.width = width;
  p.height = height;
  p.black.assign(size_t(width) * height, 0);
  p.ok = true;
  return p;
}

void FailPicture(RasterPicture& p, const std::string& why) {
  if (!p.error.empty()) return;
  p.ok = false;
  p.error = why;
}

void MarkDot(RasterPicture& p, int x, int y) {
  if (!p.ok) {
    FailPicture(p, "a dot before the label is sized");
    return;
  }
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) {
    FailPicture(p, "dot off the label at " + std::to_string(x) + "," + std::to_string(y));
    return;
  }
  p.black[size_t(y) * p.width + x] = 1;
}

void FillRect(RasterPicture& p, int x, int y, int w, int h) {
  if (w < 0 || h < 0) FailPicture(p, "negative size");
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) MarkDot(p, col, row);
}

void StrokeInside(RasterPicture& p, int left, int top, int right, int bottom, int s) {
  const int w = right - left, h = bottom - top;
  if (w < 0 || h < 0 || s < 0) {
    FailPicture(p, "box corners out of order");
    return;
  }
  // The stroke is cut to the box, so a thick one fills it instead of spilling out: a 10 x 4 box
  // with s = 6 gets sx = 6 and sy = 4 and turns solid.
  const int sx = std::min(s, w), sy = std::min(s, h);
  FillRect(p, left, top, w, sy);
  FillRect(p, left, bottom - sy, w, sy);
  FillRect(p, left, top, sx, h);
  FillRect(p, right - sx, top, sx, h);
}

void EllipseRing(RasterPicture& p, int x, int y, int w, int h, int t) {
  const double ax = w / 2.0, ay = h / 2.0;
  const double bx = ax - t, by = ay - t;
  const auto inside = [](double dx, double dy, double rx, double ry) {
    // A radius of zero or less holds no dot, so a ring whose t reaches half the width or height is
    // painted solid.
    return rx > 0 && ry > 0 && (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1.0;
  };
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const double dx = col + 0.5 - ax, dy = row + 0.5 - ay;
      if (inside(dx, dy, ax, ay) && !inside(dx, dy, bx, by)) MarkDot(p, x + col, y + row);
    }
}

void ThickLine(RasterPicture& p, int x1, int y1, int x2, int y2, int w) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  const double ux = dx / length, uy = dy / length;
  const double half = w / 2.0;
  const int left = int(std::floor(std::min(x1, x2) - half)), right = int(std::ceil(std::max(x1, x2) + half));
  const int top = int(std::floor(std::min(y1, y2) - half)), bottom = int(std::ceil(std::max(y1, y2) + half));
  for (int row = top; row < bottom; ++row)
    for (int col = left; col < right; ++col) {
      const double px = col + 0.5 - x1, py = row + 0.5 - y1;
      const double along = px * ux + py * uy, across = px * uy - py * ux;
      // Dot centres are projected on the line's direction and its normal. From (0, 5) to (10, 5)
      // with w = 2, rows 4 and 5 lie 0.5 off the line and columns 0 to 9 fall within its length.
      if (along >= 0 && along <= length && std::abs(across) <= half) MarkDot(p, col, row);
    }
}

RasterPicture PictureOfRows(const std::string& bytes, int bytesPerRow, int rows, bool blackIsOne) {
  if (bytesPerRow < 1 || rows < 1 || bytes.size() != size_t(bytesPerRow) * rows) {
    RasterPicture bad;
    bad.error = "rows do not match their size";
    return bad;
  }
  RasterPicture p = BlankLabel(bytesPerRow * 8, rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < p.width; ++x) {
      // Dot x = 10 is in byte 1 of its row, shifted right by 7 - 2 = 5.
      const bool bit = (uint8_t(bytes[size_t(y) * bytesPerRow + x / 8]) >> (7 - x % 8)) & 1;
      p.black[size_t(y) * p.width + x] = bit == blackIsOne ? 1 : 0;
    }
  return p;
}

void StampPicture(RasterPicture& label, const RasterPicture& image, int left, int top, Stamp how) {
  if (!image.ok) {
    FailPicture(label, "unreadable picture: " + image.error);
    return;
  }
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int lx = left + x, ly = top + y;
      const bool black = image.At(x, y);
      if (black) {
        // The bounds are tested before At reads the label; a black dot off the label falls through
        // to MarkDot, which fails the picture.
        if (how == Stamp::kXor && lx >= 0 && ly >= 0 && lx < label.width && ly < label.height && label.At(lx, ly))
          label.black[size_t(ly) * label.width + lx] = 0;
        else
          MarkDot(label, lx, ly);
      } else if (how == Stamp::kOverwrite && lx >= 0 && ly >= 0 && lx < label.width && ly < label.height) {
        label.black[size_t(ly) * label.width + lx] = 0;
      }
    }
}

}  // namespace kest::test
