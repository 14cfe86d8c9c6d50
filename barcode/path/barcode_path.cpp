#include "barcode/path/barcode_path.h"

#include <cmath>

namespace BarcodeLib {

using kest::gfx::FillMode;
using kest::gfx::Graphics;
using kest::gfx::Matrix;
using kest::gfx::Path;
using kest::gfx::Rect;
using kest::gfx::SmoothingMode;
using kest::gfx::SolidBrush;

namespace {

// Halves away from zero, as std::lround does.
int32_t RoundedInt(float value) { return static_cast<int32_t>(std::lround(value)); }

void FillWinding(Graphics& graphics, const SolidBrush& brush, Path& path, SmoothingMode mode) {
  graphics.SetSmoothingMode(mode);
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

void BarcodePath::AddText(const Path& textPath) { path.AddPath(textPath); }

void BarcodePath::Fill(Graphics& graphics, const SolidBrush& brush) {
  const SmoothingMode saved = graphics.GetSmoothingMode();
  FillWinding(graphics, brush, path, SmoothingMode::HighQuality);
  graphics.SetSmoothingMode(saved);
}

bool BarcodePath::IsEmpty() const { return width <= 0 || height <= 0 || path.IsEmpty(); }

void BarcodePath::GetBounds(int32_t dx, int32_t dy, int32_t margin, Rect& rect) const {
  rect.x = RoundedInt(bounds.x) + dx;
  rect.y = RoundedInt(bounds.y) + dy;
  rect.width = RoundedInt(bounds.width);
  rect.height = RoundedInt(bounds.height);
  if (margin > 0) {
    rect.x -= margin;
    rect.y -= margin;
    rect.width += 2 * margin;
    rect.height += 2 * margin;
  }
}

void BarcodePathEx::Reset() {
  BarcodePath::Reset();
  bars.Reset();
  text.Reset();
}

void BarcodePathEx::Transform(const Matrix* matrix) {
  path.Transform(matrix);
  bars.Transform(matrix);
  text.Transform(matrix);
}

void BarcodePathEx::TransformBars(const Matrix* matrix) {
  path.Transform(matrix);
  bars.Transform(matrix);
}

void BarcodePathEx::AddBar(const Rect& rect) {
  path.AddRectangle(rect);
  bars.AddRectangle(rect);
}

void BarcodePathEx::AddText(const Path& textPath) {
  path.AddPath(textPath);
  text.AddPath(textPath);
}

void BarcodePathEx::Fill(Graphics& graphics, const SolidBrush& brush) {
  const SmoothingMode saved = graphics.GetSmoothingMode();
  FillWinding(graphics, brush, bars, SmoothingMode::None);
  FillWinding(graphics, brush, text, SmoothingMode::HighQuality);
  graphics.SetSmoothingMode(saved);
}

}  // namespace BarcodeLib
