#include "label/grid/grid_bitmap.h"

namespace orvane {

kest::gfx::Bitmap RenderGridBitmap(int32_t width, int32_t height, const CanvasWindow& window,
                                   const std::function<void(kest::gfx::Graphics&)>& render) {
  if (width <= 0 || height <= 0) return {};
  const kest::gfx::Rect part = ChooseWindow(window, {0, 0, width, height});
  if (part.width <= 0 || part.height <= 0) return {};
  kest::gfx::Bitmap bitmap(part.width, part.height, kest::gfx::PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  kest::gfx::Graphics graphics(bitmap);
  graphics.SetSmoothingMode(kest::gfx::SmoothingMode::HighQuality);
  graphics.Clear(kest::gfx::kOpaqueWhite);
  graphics.TranslateTransform(static_cast<float>(-part.x), static_cast<float>(-part.y));
  render(graphics);
  return bitmap;
}

}  // namespace orvane
