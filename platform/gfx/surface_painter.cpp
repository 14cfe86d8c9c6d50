/*
 * Keeps one QPainter and the pixel format of the bitmap under it in step. A drawing session claims
 * a bitmap through its drawnOn flag, or begins at once on a device. Whatever replaces the image
 * ends an active painter first, and the next Prepare begins it on the new image. End turns
 * premultiplied pixels back to straight ones and gives up the claim.
 */
#include "platform/gfx/surface_painter.h"

namespace kest::gfx {
namespace {

bool IsArgb(QImage::Format f) { return f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied; }

}  // namespace

bool SurfacePainter::BeginOnBitmap(Bitmap::Impl& pixels) {
  if (pixels.drawnOn) return false;
  pixels.drawnOn = true;
  bitmap_ = &pixels;
  return true;
}

bool SurfacePainter::BeginOnDevice(QPaintDevice& device) {
  return !device.paintingActive() && painter_.begin(&device);
}

// A new image rather than a conversion in place: Qt keeps the paint engine of an image with its
// pixels, and an engine begun on one format misdraws the other.
void SurfacePainter::SetImageFormat(QImage::Format format) {
  QImage& image = bitmap_->image;
  if (image.format() == format) return;
  QImage converted = image.convertToFormat(format);
  // A failed conversion leaves the image and its painter as they were.
  if (converted.isNull()) return;
  if (painter_.isActive()) painter_.end();
  image = std::move(converted);
}

bool SurfacePainter::Prepare(Use use) {
  if (bitmap_ == nullptr) return false;
  if (IsArgb(bitmap_->image.format()))
    SetImageFormat(use == Use::Fill ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
  // A change of format has ended the painter, so one still active already suits this use.
  if (painter_.isActive()) return false;
  painter_.begin(&bitmap_->image);
  return true;
}

QImage* SurfacePainter::FillPixels() {
  if (bitmap_ == nullptr) return nullptr;
  if (IsArgb(bitmap_->image.format())) SetImageFormat(QImage::Format_ARGB32_Premultiplied);
  return &bitmap_->image;
}

void SurfacePainter::FillBitmap(Argb color) {
  QImage& image = bitmap_->image;
  if (image.format() == QImage::Format_RGB32) {
    image.fill(uint(color | kOpaqueBlack));
    return;
  }
  // Premultiplying can lose colour: 0x00FFFFFF becomes 0 and comes back as 0, so it takes the new
  // straight image below.
  if (image.format() == QImage::Format_ARGB32_Premultiplied && qUnpremultiply(qPremultiply(color)) == color) {
    image.fill(uint(qPremultiply(color)));
    return;
  }
  QImage straight(image.width(), image.height(), QImage::Format_ARGB32);
  if (straight.isNull()) return;
  straight.setDotsPerMeterX(image.dotsPerMeterX());
  straight.setDotsPerMeterY(image.dotsPerMeterY());
  straight.fill(uint(color));
  if (painter_.isActive()) painter_.end();
  image = std::move(straight);
}

void SurfacePainter::End() {
  if (painter_.isActive()) painter_.end();
  if (bitmap_ == nullptr) return;
  if (bitmap_->image.format() == QImage::Format_ARGB32_Premultiplied) SetImageFormat(QImage::Format_ARGB32);
  bitmap_->drawnOn = false;
  bitmap_ = nullptr;
}

}  // namespace kest::gfx
