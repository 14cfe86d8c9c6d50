/*
 * Passes decoding, flattening and encoder lookup on to shared image helpers, and builds the
 * black-and-white copy from two of the steps.
 */
#include "label/picture/picture_bytes.h"

#include "common/image/image_helpers.h"
#include "label/picture/picture_threshold.h"

namespace orvane {

using kest::gfx::Bitmap;

Bitmap BitmapFromBytes(const uint8_t* bytes, size_t length) { return GdiplusBitmapFromMemory(bytes, length); }

Bitmap DrawOnWhite(const Bitmap& source) { return FlattenOnWhite(source); }

Bitmap CopyToRgbBitmap(const Bitmap& source) {
  Bitmap copy = DrawOnWhite(source);
  // The threshold is measured after flattening, so transparent areas count as white.
  BinarizeBitmap(copy, ComputeAutoThreshold(copy));
  return copy;
}

bool GetEncoderClsid(const std::u16string& mimeType, std::string& encoderId) {
  return FindImageEncoderClsid(mimeType, encoderId);
}

}  // namespace orvane
