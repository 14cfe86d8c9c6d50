#pragma once
// Internal to platform/gfx: the Qt painter behind a Graphics. On a bitmap it begins when the first
// call draws through Qt, and keeps ARGB pixels in the layout each kind of drawing needs: fills and
// strokes on premultiplied pixels, which Qt fills in place on the calling thread (straight ARGB
// goes through its thread pool), pictures on straight pixels, where Qt interpolates them as it
// always has. Outside drawing, a bitmap's ARGB pixels are straight.

#include <QImage>
#include <QPainter>

#include "platform/gfx/bitmap_access.h"

namespace kest::gfx {

class SurfacePainter {
 public:
  enum class Use { Fill, Picture };

  SurfacePainter() = default;
  ~SurfacePainter() { End(); }
  SurfacePainter(const SurfacePainter&) = delete;
  SurfacePainter& operator=(const SurfacePainter&) = delete;

  // False when a Graphics already draws on it.
  bool BeginOnBitmap(Bitmap::Impl& pixels);
  // False when painting cannot begin on device.
  bool BeginOnDevice(QPaintDevice& device);

  // The bitmap's pixels; null on a device.
  QImage* Image() { return bitmap_ != nullptr ? &bitmap_->image : nullptr; }
  // The bitmap's pixels in the layout fills draw on (premultiplied for ARGB), for writing them
  // directly; null on a device.
  QImage* FillPixels();
  QPainter& Painter() { return painter_; }
  // Makes the painter active for use; true when it has just begun (its state is to be set again).
  bool Prepare(Use use);
  // A bitmap's pixels set to color exactly, straight for ARGB (painting ends until the next Prepare).
  void FillBitmap(Argb color);
  void End();

 private:
  void SetImageFormat(QImage::Format format);

  Bitmap::Impl* bitmap_ = nullptr;
  QPainter painter_;
};

}  // namespace kest::gfx
