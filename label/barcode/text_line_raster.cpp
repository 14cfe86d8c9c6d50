#include "label/barcode/text_line_raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "label/barcode/mark_rows.h"
#include "label/barcode/symbol_drawing.h"
#include "label/picture/luminance_rows.h"
#include "label/picture/picture_threshold.h"
#include "platform/gfx/graphics.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;
using kest::gfx::Rect;

namespace {

// Pixels around the text's bounds that its antialiased edges may still reach.
constexpr double kTextMargin = 2;

// The set bits of pixels [x0, x1) of a Mono1 row; x0 is a multiple of 8.
int64_t WhiteInRow(const uint8_t* row, int x0, int x1) {
  int64_t white = 0;
  int i = x0 / 8;
  const int wholeEnd = x1 / 8;
  for (; i + 8 <= wholeEnd; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, row + i, sizeof eight);
    white += std::popcount(eight);
  }
  for (; i < wholeEnd; ++i) white += std::popcount(row[i]);
  if (x1 % 8 != 0 && x1 > x0) white += std::popcount(static_cast<uint8_t>(row[wholeEnd] & (0xFF00u >> (x1 % 8))));
  return white;
}

// Counts pixels [x0, x1) of Mono1 rows [from, to) into counts: clear bits as luminance 0, set bits as
// 255. x0 is a multiple of 8. A row equal to the one before it is counted as that one.
void CountMonoPixels(const Bitmap& mono, int from, int to, int x0, int x1, Histogram& counts) {
  if (x0 >= x1) return;
  const auto stride = static_cast<size_t>(mono.Stride());
  int64_t white = 0, rowWhite = 0;
  for (int y = from; y < to; ++y) {
    const uint8_t* row = mono.Row(y);
    if (y == from || std::memcmp(row, mono.Row(y - 1), stride) != 0) rowWhite = WhiteInRow(row, x0, x1);
    white += rowWhite;
  }
  const int64_t pixels = int64_t{x1 - x0} * (to - from);
  counts[0] += static_cast<int32_t>(pixels - white);
  counts[255] += static_cast<int32_t>(white);
}

// The part of the picture covering r that the text may reach: its points (the outline lies in the hull
// of its control points) and a margin, within the picture, its left edge on a whole byte of 1-bit rows
// and its right edge too or at the picture's edge. Empty when the text lies outside the picture.
Rect TextPart(const kest::gfx::Path& text, const Rect& r) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  float left = kInfinity, top = kInfinity, right = -kInfinity, bottom = -kInfinity;
  // std::min and std::max keep their first argument against a NaN; an infinity takes the whole picture.
  for (const kest::gfx::PointF& p : text.Points()) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  if (!(left <= right && top <= bottom)) return {};
  const auto within = [](double v, int origin, int size) {
    return static_cast<int>(std::clamp<double>(v - origin, 0, size));
  };
  const int x0 = within(std::floor(double{left}) - kTextMargin, r.x, r.width) / 8 * 8;
  const int x1 = std::min(r.width, (within(std::ceil(double{right}) + kTextMargin, r.x, r.width) + 7) / 8 * 8);
  const int y0 = within(std::floor(double{top}) - kTextMargin, r.y, r.height);
  const int y1 = within(std::ceil(double{bottom}) + kTextMargin, r.y, r.height);
  if (x0 >= x1 || y0 >= y1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Bitmap SymbolPicturePart(BarcodeLib::BarcodeRects& marks, const Rect& r, const Rect& part, bool lightOnDark) {
  Bitmap bitmap(part.width, part.height, PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  WriteMarkRows(bitmap, marks.Rects(), {r.x + part.x, r.y + part.y}, lightOnDark);
  kest::gfx::Graphics graphics(bitmap);
  // The text keeps the coordinates it has in the whole picture; the device shows it from the part's corner.
  if (part.x != 0 || part.y != 0) graphics.TranslateTransform(static_cast<float>(-part.x), static_cast<float>(-part.y));
  MovePath(marks, -r.x, -r.y);
  marks.Fill(graphics, kest::gfx::SolidBrush(lightOnDark ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack));
  return bitmap;
}

Bitmap SymbolTextRaster(BarcodeLib::BarcodeRects& marks, const Rect& r, bool lightOnDark) {
  Bitmap mono(r.width, r.height, PixelFormat::Mono1);
  if (mono.IsNull()) return {};
  WriteMarkRows(mono, marks.Rects(), {r.x, r.y}, lightOnDark);
  const Rect part = TextPart(marks.path, r);
  Histogram counts = MakeHistogram();
  // Every pixel outside the part is black or white.
  CountMonoPixels(mono, 0, part.y, 0, r.width, counts);
  CountMonoPixels(mono, part.y, part.Bottom(), 0, part.x, counts);
  CountMonoPixels(mono, part.y, part.Bottom(), part.Right(), r.width, counts);
  CountMonoPixels(mono, part.Bottom(), r.height, 0, r.width, counts);
  Bitmap picture;
  if (part.width > 0) {
    picture = SymbolPicturePart(marks, r, part, lightOnDark);
    if (picture.IsNull()) return {};
  }
  const LuminanceRows luminance(picture);
  for (size_t i = 0; i < counts.size(); ++i) counts[i] += luminance.Counts()[i];
  const int threshold = AutoThreshold(counts);
  // Black (luminance 0) outside the part stays black unless the threshold darkens nothing.
  if (threshold <= 0)
    for (int y = 0; y < r.height; ++y) std::memset(mono.Row(y), 0xFF, static_cast<size_t>(mono.Stride()));
  WriteThresholdRows(luminance, threshold, false, mono, {part.x, part.y});
  return mono;
}

}  // namespace orvane
