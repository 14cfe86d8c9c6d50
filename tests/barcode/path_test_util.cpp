/*
 * Turns built symbols into values that tests can compare: RenderPath paints a path into a bitmap,
 * RowRuns measures the bars in one pixel row of it, and BoundsOfPointsIn and SamePoints work on a
 * path's points without drawing.
 */
#include "tests/barcode/path_test_util.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gfx/graphics.h"

namespace path_test {

using kest::gfx::Bitmap;

BarcodeLib::BarcodeFont TestFont(int width) { return BarcodeLib::BarcodeFont{u"Arial", 0, width}; }

Bitmap RenderPath(BarcodeLib::BarcodePath& path, int quiet) {
  kest::gfx::Rect r;
  path.GetBounds(0, 0, quiet, r);
  Bitmap bitmap(r.width, r.height);
  bitmap.Fill(kest::gfx::kOpaqueWhite);
  kest::gfx::Matrix move;
  move.Translate(static_cast<float>(-r.x), static_cast<float>(-r.y));
  // The bounds were taken before this move, which changes the caller's path for good: drawing it
  // again uses the new place.
  path.Transform(&move);
  kest::gfx::Graphics graphics(bitmap);
  path.Fill(graphics, kest::gfx::SolidBrush(kest::gfx::kOpaqueBlack));
  return bitmap;
}

std::vector<int> RowRuns(const Bitmap& bitmap, int y) {
  std::vector<int> runs;
  int x = 0;
  const auto dark = [&](int px) { return kest::gfx::Luminance(bitmap.GetPixel(px, y)) < 128; };
  while (x < bitmap.Width() && !dark(x)) ++x;
  // Trimming both light margins makes the first and last run dark; a wholly light row leaves x
  // past last and gives no runs.
  int last = bitmap.Width() - 1;
  while (last >= x && !dark(last)) --last;
  while (x <= last) {
    const bool d = dark(x);
    int length = 0;
    while (x <= last && dark(x) == d) ++x, ++length;
    runs.push_back(length);
  }
  return runs;
}

kest::gfx::RectF BoundsOfPointsIn(const kest::gfx::Path& path, float left, float right) {
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const kest::gfx::PointF& p : path.Points()) {
    if (p.x < left || p.x >= right) continue;
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // No point passed the filter, so the start values are still crossed; the result is an empty
  // rectangle.
  if (minX > maxX) return {};
  return {minX, minY, maxX - minX, maxY - minY};
}

bool SamePoints(const kest::gfx::Path& a, const kest::gfx::Path& b, float tolerance) {
  if (a.PointCount() != b.PointCount()) return false;
  for (int i = 0; i < a.PointCount(); ++i)
    if (std::abs(a.GetPoint(i).x - b.GetPoint(i).x) > tolerance || std::abs(a.GetPoint(i).y - b.GetPoint(i).y) > tolerance)
      return false;
  return true;
}

}  // namespace path_test
