#pragma once
// Internal to platform/gfx: the Qt image behind a Bitmap. Not for callers outside this folder.

#include <QImage>

#include "platform/gfx/bitmap.h"

namespace kest::gfx {

struct Bitmap::Impl {
  QImage image;
};

struct BitmapAccess {
  // Null image for a null bitmap.
  static QImage* Image(Bitmap& b) { return b.impl_ ? &b.impl_->image : nullptr; }
  static const QImage* Image(const Bitmap& b) { return b.impl_ ? &b.impl_->image : nullptr; }
  // Takes an image of one of the three formats (others are converted); null stays null.
  static Bitmap FromImage(QImage image);
};

QImage::Format ToQtFormat(PixelFormat format);

}  // namespace kest::gfx
