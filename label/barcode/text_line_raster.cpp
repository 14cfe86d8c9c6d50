#include "label/barcode/text_line_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "label/barcode/mark_rows.h"
#include "label/picture/text_coverage_raster.h"
#include "label/picture/luminance_rows.h"
#include "label/picture/mono_bits.h"
#include "label/picture/picture_threshold.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/opaque_fill.h"

namespace orvane {

using kest::gfx::Bitmap;
using kest::gfx::PixelFormat;
using kest::gfx::Rect;

namespace {

// Pixels around the text's bounds that its antialiased edges may still reach.
constexpr double kTextMargin = 2;

// The least and greatest coordinates of points; NaNs are passed over, an infinity is kept.
struct Extremes {
  float left, top, right, bottom;
};

Extremes ExtremesOf(std::span<const kest::gfx::PointF> points) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Four points at a time on four sets of extremes: four chains of comparisons instead of one.
  constexpr size_t kLanes = 4;
  std::array<Extremes, kLanes> lanes;
  lanes.fill({kInfinity, kInfinity, -kInfinity, -kInfinity});
  // std::min and std::max keep their first argument against a NaN.
  const auto take = [](Extremes& e, const kest::gfx::PointF& p) {
    e.left = std::min(e.left, p.x);
    e.right = std::max(e.right, p.x);
    e.top = std::min(e.top, p.y);
    e.bottom = std::max(e.bottom, p.y);
  };
  size_t i = 0;
  for (; i + kLanes <= points.size(); i += kLanes)
    for (size_t k = 0; k < kLanes; ++k) take(lanes[k], points[i + k]);
  for (; i < points.size(); ++i) take(lanes[0], points[i]);
  Extremes all = lanes[0];
  for (size_t k = 1; k < kLanes; ++k) {
    all.left = std::min(all.left, lanes[k].left);
    all.right = std::max(all.right, lanes[k].right);
    all.top = std::min(all.top, lanes[k].top);
    all.bottom = std::max(all.bottom, lanes[k].bottom);
  }
  return all;
}

// Where the text lies: the bounds of its glyphs, or the points of its outline (which lies in the hull
// of its control points).
Extremes TextExtremes(const kest::gfx::GlyphText& text) {
  if (!text.GlyphsAlone()) return ExtremesOf(text.Outline().Points());
  const kest::gfx::RectF b = text.GetBounds();
  return {b.x, b.y, b.Right(), b.Bottom()};
}

// The part of the picture covering r that the text may reach: where it lies and a margin, within the
// picture, its left edge on a whole byte of 1-bit rows and its right edge too or at the picture's
// edge. Empty when the text lies outside the picture.
Rect TextPart(const kest::gfx::GlyphText& text, const Rect& r) {
  // An infinity takes the whole picture.
  const auto [left, top, right, bottom] = TextExtremes(text);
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

// The device transform of the text's fill on the part: the text keeps the coordinates it has in the
// whole picture, the device shows it from the part's corner.
kest::gfx::Matrix PartTransform(const Rect& part) {
  kest::gfx::Matrix m;
  if (part.x != 0 || part.y != 0) m.Translate(static_cast<float>(-part.x), static_cast<float>(-part.y));
  return m;
}

// Moves the text to the picture; the bars keep their place (the mark rows are written from it).
void MoveTextToPicture(BarcodeLib::BarcodeRects& marks, const Rect& r) {
  marks.Text().Translate(static_cast<float>(-r.x), static_cast<float>(-r.y));
}

// SymbolPicturePart of marks whose text is already moved to the picture.
Bitmap PictureOfMovedText(BarcodeLib::BarcodeRects& marks, const Rect& r, const Rect& part, bool lightOnDark) {
  Bitmap bitmap(part.width, part.height, PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  WriteSymbolMarks(bitmap, marks, {r.x + part.x, r.y + part.y}, lightOnDark);
  kest::gfx::Graphics graphics(bitmap);
  graphics.SetTransform(PartTransform(part));
  marks.Fill(graphics, kest::gfx::SolidBrush(lightOnDark ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack));
  return bitmap;
}

}  // namespace

Bitmap SymbolPicturePart(BarcodeLib::BarcodeRects& marks, const Rect& r, const Rect& part, bool lightOnDark) {
  MoveTextToPicture(marks, r);
  return PictureOfMovedText(marks, r, part, lightOnDark);
}

Bitmap SymbolTextRaster(BarcodeLib::BarcodeRects& marks, const Rect& r, bool lightOnDark) {
  Bitmap mono(r.width, r.height, PixelFormat::Mono1);
  if (mono.IsNull()) return {};
  const int64_t markPixels = WriteSymbolMarks(mono, marks, {r.x, r.y}, lightOnDark);
  const int64_t blackPixels = lightOnDark ? int64_t{r.width} * r.height - markPixels : markPixels;
  const Rect part = TextPart(marks.Text(), r);
  MoveTextToPicture(marks, r);
  if (part.width <= 0) {
    ThresholdTextCoverage(mono, blackPixels, kest::gfx::FillCoverage{}, part, lightOnDark);
    return mono;
  }
  // A thread's scratch, which keeps its room from one symbol to the next.
  thread_local kest::gfx::PlacedGlyphs glyphs;
  if (kest::gfx::OpaqueTextGlyphs(marks.Text(), PartTransform(part), part.width, part.height, glyphs) &&
      ThresholdTextGlyphs(mono, blackPixels, glyphs, part, lightOnDark))
    return mono;
  thread_local kest::gfx::FillCoverage coverage;
  if (kest::gfx::OpaqueTextCoverage(marks.Text(), glyphs, PartTransform(part), part.width, part.height, coverage)) {
    ThresholdTextCoverage(mono, blackPixels, coverage, part, lightOnDark);
    return mono;
  }
  // A fill the coverage does not give: the part drawn in 24 bits and thresholded with the rest.
  Histogram counts = MakeHistogram();
  CountMonoPixels(mono, 0, part.y, 0, r.width, counts);
  CountMonoPixels(mono, part.y, part.Bottom(), 0, part.x, counts);
  CountMonoPixels(mono, part.y, part.Bottom(), part.Right(), r.width, counts);
  CountMonoPixels(mono, part.Bottom(), r.height, 0, r.width, counts);
  const Bitmap picture = PictureOfMovedText(marks, r, part, lightOnDark);
  if (picture.IsNull()) return {};
  const LuminanceRows luminance(picture);
  for (size_t i = 0; i < counts.size(); ++i) counts[i] += luminance.Counts()[i];
  const int threshold = AutoThreshold(counts);
  if (threshold <= 0) WhitenAll(mono);
  WriteThresholdRows(luminance, threshold, false, mono, {part.x, part.y});
  return mono;
}

}  // namespace orvane
