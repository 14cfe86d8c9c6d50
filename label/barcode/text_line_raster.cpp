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

// Rows around the text's bounds that its antialiased edges may still reach.
constexpr double kTextMargin = 2;

// Counts the pixels of Mono1 rows [from, to) into counts: clear bits as luminance 0, set bits as 255.
void CountMonoRows(const Bitmap& mono, int from, int to, Histogram& counts) {
  const int width = mono.Width();
  const int wholeBytes = width / 8, tailBits = width % 8;
  int64_t white = 0;
  for (int y = from; y < to; ++y) {
    const uint8_t* row = mono.Row(y);
    int i = 0;
    for (; i + 8 <= wholeBytes; i += 8) {
      uint64_t eight;
      std::memcpy(&eight, row + i, sizeof eight);
      white += std::popcount(eight);
    }
    for (; i < wholeBytes; ++i) white += std::popcount(row[i]);
    if (tailBits != 0) white += std::popcount(static_cast<uint8_t>(row[wholeBytes] & (0xFF00u >> tailBits)));
  }
  const int64_t pixels = int64_t{width} * (to - from);
  counts[0] += static_cast<int32_t>(pixels - white);
  counts[255] += static_cast<int32_t>(white);
}

// The rows [top, bottom) of the picture covering r that the text may reach: its points (the outline
// lies in the hull of its control points) and a margin, within the picture.
struct RowRange {
  int top = 0;
  int bottom = 0;
};
RowRange TextRows(const kest::gfx::Path& text, const Rect& r) {
  float low = std::numeric_limits<float>::infinity(), high = -low;
  for (const kest::gfx::PointF& p : text.Points()) {
    if (!std::isfinite(p.y)) continue;
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  if (low > high) return {};
  const auto row = [&r](double y) {
    return static_cast<int>(std::clamp<double>(y - r.y, 0, r.height));
  };
  const int top = row(std::floor(double{low}) - kTextMargin);
  return {top, std::max(top, row(std::ceil(double{high}) + kTextMargin))};
}

}  // namespace

Bitmap SymbolPictureRows(BarcodeLib::BarcodeRects& marks, const Rect& r, int top, int rows, bool lightOnDark) {
  Bitmap bitmap(r.width, rows, PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  WriteMarkRows(bitmap, marks.Rects(), {r.x, r.y + top}, lightOnDark);
  kest::gfx::Graphics graphics(bitmap);
  // The text keeps the coordinates it has in the whole picture; the device shows it from row top.
  if (top != 0) graphics.TranslateTransform(0, static_cast<float>(-top));
  MovePath(marks, -r.x, -r.y);
  marks.Fill(graphics, kest::gfx::SolidBrush(lightOnDark ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack));
  return bitmap;
}

Bitmap SymbolTextRaster(BarcodeLib::BarcodeRects& marks, const Rect& r, bool lightOnDark) {
  Bitmap mono(r.width, r.height, PixelFormat::Mono1);
  if (mono.IsNull()) return {};
  WriteMarkRows(mono, marks.Rects(), {r.x, r.y}, lightOnDark);
  const auto [top, bottom] = TextRows(marks.path, r);
  Histogram counts = MakeHistogram();
  CountMonoRows(mono, 0, top, counts);
  CountMonoRows(mono, bottom, r.height, counts);
  Bitmap band;
  if (bottom > top) {
    band = SymbolPictureRows(marks, r, top, bottom - top, lightOnDark);
    if (band.IsNull()) return {};
  }
  const LuminanceRows luminance(band);
  for (size_t i = 0; i < counts.size(); ++i) counts[i] += luminance.Counts()[i];
  const int threshold = AutoThreshold(counts);
  // Black (luminance 0) outside the band stays black unless the threshold darkens nothing.
  if (threshold <= 0)
    for (int y = 0; y < r.height; ++y) std::memset(mono.Row(y), 0xFF, static_cast<size_t>(mono.Stride()));
  WriteThresholdRows(luminance, threshold, false, mono, top);
  return mono;
}

}  // namespace orvane
