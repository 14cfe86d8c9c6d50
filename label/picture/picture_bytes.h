#pragma once
// Pictures of templates and print data: decoding, a black-and-white 24-bit copy, image encoders.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/bitmap.h"

namespace orvane {

// Decodes picture bytes (PNG, JPEG, BMP, GIF); null for missing or undecodable bytes. The result
// owns its pixels.
kest::gfx::Bitmap BitmapFromBytes(const uint8_t* bytes, size_t length);

// The picture drawn unscaled on a new opaque white 24-bit bitmap of its size; null for null.
kest::gfx::Bitmap DrawOnWhite(const kest::gfx::Bitmap& source);

// DrawOnWhite, then every pixel black below the copy's automatic threshold and white otherwise.
// Null for null. The source is not changed.
kest::gfx::Bitmap CopyToRgbBitmap(const kest::gfx::Bitmap& source);

// True when an image encoder exists for exactly that MIME type ("image/png", "image/bmp",
// "image/jpeg"); encoderId then names it for the drawing layer's encode calls.
bool GetEncoderClsid(const std::u16string& mimeType, std::string& encoderId);

}  // namespace orvane
