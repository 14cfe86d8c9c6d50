#pragma once
// Internal to platform/gfx: the Qt image behind a Bitmap. Not for callers outside this folder.

#include <QImage>

#include "platform/gfx/bitmap.h"

namespace kest::gfx {

struct Bitmap::Impl {
  // Format_RGB32 (Rgb24), Format_ARGB32 (Argb32; Format_ARGB32_Premultiplied while a Graphics
  // draws on it) or Format_Mono (Mono1).
  QImage image;
  bool drawnOn = false;  // a Graphics draws on it
};

struct BitmapAccess {
  // Null image for a null bitmap.
  static QImage* Image(Bitmap& b) { return b.impl_ ? &b.impl_->image : nullptr; }
  static const QImage* Image(const Bitmap& b) { return b.impl_ ? &b.impl_->image : nullptr; }
  static Bitmap::Impl* Pixels(Bitmap& b) { return b.impl_.get(); }
  // Takes an image of one of the bitmap formats (others are converted); null stays null.
  static Bitmap FromImage(QImage image);
};

QImage::Format ToQtFormat(PixelFormat format);

}  // namespace kest::gfx
