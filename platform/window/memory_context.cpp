/*
 * Holds a bitmap with a context painting on it, then copies or blends it onto a target. The first
 * copy ends painting for good by moving the context to an empty bitmap.
 */
#include "platform/window/memory_context.h"

#include <QImage>

#include <cmath>

#include "platform/gfx/qt_image.h"

namespace kest::window {
namespace {

// Rounds up so that the last partial pixel has room: 101 units at 1.5 need 152 pixels.
int DevicePixels(int length, double ratio) { return int(std::ceil(length * ratio)); }

}  // namespace

MemoryContext::MemoryContext(const DeviceContext& compatible, int width, int height)
    : ratio_(compatible.PixelRatio()) {
  if (width >= 1 && height >= 1) {
    picture_ = gfx::Bitmap(DevicePixels(width, ratio_), DevicePixels(height, ratio_), gfx::PixelFormat::Rgb24);
  }
  // Set before the context is made, so painting uses the target's units.
  if (QImage* image = gfx::QtImageOf(picture_)) image->setDevicePixelRatio(ratio_);
  dc_ = std::make_unique<DeviceContext>(picture_);
}

MemoryContext::~MemoryContext() = default;

bool MemoryContext::IsValid() const { return !picture_.IsNull(); }

void MemoryContext::EndPaint() {
  if (ended_) return;
  ended_ = true;
  dc_ = std::make_unique<DeviceContext>(none_);
}

void MemoryContext::CopyTo(DeviceContext& target, const RectL& dest, const RectL& source) {
  if (picture_.IsNull()) return;
  EndPaint();
  // Rounds outwards to cover partly touched pixels: 1 to 3 at 1.5 becomes 1 to 5.
  const RectL pixels{int(std::floor(source.left * ratio_)), int(std::floor(source.top * ratio_)),
                     int(std::ceil(source.right * ratio_)), int(std::ceil(source.bottom * ratio_))};
  target.DrawBitmap(picture_, dest, pixels);
}

void MemoryContext::AlphaBlendTo(DeviceContext& target, const RectL& dest, int alpha) {
  if (picture_.IsNull()) return;
  EndPaint();
  target.AlphaBlend(picture_, dest, alpha);
}

}  // namespace kest::window
