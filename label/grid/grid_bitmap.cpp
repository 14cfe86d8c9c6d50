#include "label/grid/grid_bitmap.h"

namespace orvane {

kest::gfx::Bitmap RenderGridBitmap(int32_t width, int32_t height,
                                   const std::function<void(kest::gfx::Graphics&)>& render) {
  if (width <= 0 || height <= 0) return {};
  kest::gfx::Bitmap bitmap(width, height, kest::gfx::PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  kest::gfx::Graphics graphics(bitmap);
  graphics.SetSmoothingMode(kest::gfx::SmoothingMode::HighQuality);
  graphics.Clear(kest::gfx::kOpaqueWhite);
  render(graphics);
  return bitmap;
}

}  // namespace orvane
