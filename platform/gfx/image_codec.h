#pragma once
// Picture bytes to bitmaps and back (PNG, JPEG, BMP, GIF in; PNG, JPEG, BMP out).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"

namespace kest::gfx {

// Default limit on the decoded size of pictures that arrive in print data.
inline constexpr std::int64_t kDefaultMaxDecodedPixels = 50'000'000;

// Decodes PNG, JPEG, BMP or GIF (first frame), TIFF and ICO where Qt's plug-ins exist, from a copy of
// the bytes; the result owns its pixels. EXIF orientation is not applied. Pictures with an alpha
// channel become Argb32, all others Rgb24. Null for unknown or corrupt data and for pictures whose
// width * height exceeds maxPixels (checked from the header before decoding; Qt's own allocation
// limit guards the decoding itself). Under a bitmap allowance (bitmap_allowance.h) a picture larger
// than its largest bitmap is decoded reduced to fit where the format can (JPEG), else refused.
Bitmap DecodeImage(std::string_view bytes, std::int64_t maxPixels = kDefaultMaxDecodedPixels);

// True for exactly "image/png", "image/jpeg" and "image/bmp" (case-sensitive).
bool EncoderExists(std::string_view mimeType);

// "image/png": RGB, RGBA (Argb32) or 1-bit (Mono1) PNG. "image/jpeg": quality 100, three components.
// "image/bmp": 24-bit BMP. False for other types, a null bitmap or a failed write.
bool EncodeImage(const Bitmap& bitmap, std::string_view mimeType, std::string& out);
bool SaveImageFile(const Bitmap& bitmap, const std::string& path, std::string_view mimeType);

}  // namespace kest::gfx
