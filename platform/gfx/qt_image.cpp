/*
 * Forwards to BitmapAccess, so that callers need not include it to reach the QImage.
 */
#include "platform/gfx/qt_image.h"

#include "platform/gfx/bitmap_access.h"

namespace kest::gfx {

QImage* QtImageOf(Bitmap& bitmap) { return BitmapAccess::Image(bitmap); }
const QImage* QtImageOf(const Bitmap& bitmap) { return BitmapAccess::Image(bitmap); }

}  // namespace kest::gfx
