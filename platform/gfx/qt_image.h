#pragma once
// The Qt image behind a bitmap, for the other platform pieces that paint with Qt (window painting).
// Null for a null bitmap; valid while the bitmap lives.

class QImage;

namespace kest::gfx {

class Bitmap;

QImage* QtImageOf(Bitmap& bitmap);
const QImage* QtImageOf(const Bitmap& bitmap);

}  // namespace kest::gfx
