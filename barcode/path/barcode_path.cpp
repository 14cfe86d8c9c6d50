/*
 * Collects the outline of a barcode from bars, modules and text, and fills it. BarcodePath keeps
 * everything in one path. BarcodePathEx also keeps bars and text in paths of their own, so that
 * Fill can draw them with different smoothing, and it can merge touching bars by widening the last
 * rectangle. That merging relies on hasLastBar_, which has to be cleared whenever the last four
 * points may no longer be that bar.
 */
#include "barcode/path/barcode_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BarcodeLib {

using kest::gfx::FillMode;
using kest::gfx::Graphics;
using kest::gfx::Matrix;
using kest::gfx::Path;
using kest::gfx::Rect;
using kest::gfx::SmoothingMode;
using kest::gfx::SolidBrush;

namespace {

int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Halves away from zero; values beyond int32 (and NaN) saturate.
int64_t RoundedInt(float value) {
  // NaN has to be caught first, because clamping does not bound it and converting it to an integer
  // is undefined; it counts as 0.
  if (std::isnan(value)) return 0;
  const double rounded = std::round(static_cast<double>(value));
  return static_cast<int64_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

void FillWinding(Graphics& graphics, const SolidBrush& brush, Path& path, SmoothingMode mode) {
  graphics.SetSmoothingMode(mode);
  // With winding fill, overlapping rectangles drawn in the same direction stay solid instead of
  // cancelling out.
  path.SetFillMode(FillMode::Winding);
  graphics.FillPath(brush, path);
}

}  // namespace

void BarcodePath::Reset() {
  width = 0;
  height = 0;
  bounds = {};
  path.Reset();
}

void BarcodePath::Transform(const Matrix* matrix) { path.Transform(matrix); }

void BarcodePath::TransformBars(const Matrix* matrix) { BarcodePath::Transform(matrix); }

void BarcodePath::AddBar(const Rect& rect) { path.AddRectangle(rect); }

void BarcodePath::AddBarRun(const Rect& first, int32_t count) {
  for (int32_t i = 0; i < count; ++i) AddBar({first.x + i * first.width, first.y, first.width, first.height});
}

void BarcodePath::AddModules(const ModuleBits& modules, int32_t moduleWidth, int32_t moduleHeight) {
  ModuleRows grid;
  grid.Assign(modules, moduleWidth, moduleHeight);
  grid.ForEachDarkRun([&](int32_t column, int32_t row, int32_t count) {
    // Grid positions become coordinates here: a run from column 3, row 1 with modules 2 wide and 5
    // high starts at x = 6, y = 5.
    AddBarRun({column * moduleWidth, row * moduleHeight, moduleWidth, moduleHeight}, count);
  });
}

void BarcodePath::AddText(const kest::gfx::GlyphText& text) { text.AppendOutline(path); }

void BarcodePath::Fill(Graphics& graphics, const SolidBrush& brush) {
  const SmoothingMode saved = graphics.GetSmoothingMode();
  FillWinding(graphics, brush, path, SmoothingMode::HighQuality);
  graphics.SetSmoothingMode(saved);
}

// Adding bars or text does not set width or height, so a path with an outline still counts as
// empty until both are positive.
bool BarcodePath::IsEmpty() const { return width <= 0 || height <= 0 || path.IsEmpty(); }

void BarcodePath::GetBounds(int32_t dx, int32_t dy, int32_t margin, Rect& rect) const {
  // A negative margin counts as 0. The sums are made in 64 bits and clamped only at the end, so
  // large offsets cannot overflow. With x = 10.5, dx = 0 and margin 2, x becomes 11 - 2 = 9, and
  // the width grows by 4.
  const int64_t grow = margin > 0 ? margin : 0;
  rect.x = Saturated(RoundedInt(bounds.x) + dx - grow);
  rect.y = Saturated(RoundedInt(bounds.y) + dy - grow);
  rect.width = Saturated(RoundedInt(bounds.width) + 2 * grow);
  rect.height = Saturated(RoundedInt(bounds.height) + 2 * grow);
}

void BarcodePathEx::Reset() {
  BarcodePath::Reset();
  bars.Reset();
  text.Reset();
  hasLastBar_ = false;
}

void BarcodePathEx::Transform(const Matrix* matrix) {
  path.Transform(matrix);
  bars.Transform(matrix);
  text.Transform(matrix);
  // The stored points have moved away from lastBar_, so the next bar must start a new rectangle.
  if (matrix != nullptr) hasLastBar_ = false;
}

void BarcodePathEx::TransformBars(const Matrix* matrix) {
  path.Transform(matrix);
  bars.Transform(matrix);
  if (matrix != nullptr) hasLastBar_ = false;
}

// Moves the right edge of the last rectangle; p must end in the four points of a bar, which AddBar
// checks for by count and hasLastBar_.
void BarcodePathEx::WidenLastBar(Path& p, int32_t right) {
  // AddRectangle's corners: top-left, top-right, bottom-right, bottom-left.
  const std::span<kest::gfx::PointF> points = p.MutablePoints();
  const size_t n = points.size();
  points[n - 3].x = static_cast<float>(right);
  points[n - 2].x = static_cast<float>(right);
}

void BarcodePathEx::AddBar(const Rect& rect) {
  // A bar continues the last one only if it has the same top and height and starts exactly at its
  // right edge: x = 0 and x = 2, both 2 wide, become one rectangle from 0 to 4.
  const bool continues = mergeRuns_ && hasLastBar_ && rect.y == lastBar_.y && rect.height == lastBar_.height &&
                         rect.x == lastBar_.Right() && rect.width > 0 && path.PointCount() >= 4 &&
                         bars.PointCount() >= 4;
  if (continues) {
    lastBar_.width += rect.width;
    WidenLastBar(path, lastBar_.Right());
    WidenLastBar(bars, lastBar_.Right());
    return;
  }
  path.AddRectangle(rect);
  bars.AddRectangle(rect);
  hasLastBar_ = true;
  lastBar_ = rect;
}

void BarcodePathEx::AddText(const kest::gfx::GlyphText& textLine) {
  Path outline;
  textLine.AppendOutline(outline);
  path.AddPath(outline);
  text.AddPath(outline);
  // The path now ends in glyph points, which widening would distort.
  hasLastBar_ = false;
}

void BarcodePathEx::Fill(Graphics& graphics, const SolidBrush& brush) {
  const SmoothingMode saved = graphics.GetSmoothingMode();
  // Bars are filled without smoothing to keep their edges hard, while the text is smoothed; the
  // combined path is not drawn here.
  FillWinding(graphics, brush, bars, SmoothingMode::None);
  FillWinding(graphics, brush, text, SmoothingMode::HighQuality);
  graphics.SetSmoothingMode(saved);
}

}  // namespace BarcodeLib
