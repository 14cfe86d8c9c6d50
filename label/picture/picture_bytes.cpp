#include "label/picture/picture_bytes.h"

#include <string_view>

#include "label/picture/picture_threshold.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/image_codec.h"

namespace orvane {

using kest::gfx::Bitmap;

Bitmap BitmapFromBytes(const uint8_t* bytes, size_t length) {
  if (bytes == nullptr || length == 0) return {};
  return kest::gfx::DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes), length));
}

Bitmap DrawOnWhite(const Bitmap& source) {
  if (source.IsNull()) return {};
  Bitmap copy(source.Width(), source.Height(), kest::gfx::PixelFormat::Rgb24);
  if (copy.IsNull()) return {};
  kest::gfx::Graphics g(copy);
  g.DrawImage(source, kest::gfx::RectF{0, 0, float(source.Width()), float(source.Height())});
  if (g.GetLastStatus() != kest::gfx::Status::Ok) return {};
  return copy;
}

Bitmap CopyToRgbBitmap(const Bitmap& source) {
  Bitmap copy = DrawOnWhite(source);
  BinarizeBitmap(copy, ComputeAutoThreshold(copy));
  return copy;
}

bool GetEncoderClsid(const std::u16string& mimeType, std::string& encoderId) {
  std::string mime;
  for (char16_t c : mimeType) {
    if (c == 0 || c > 0x7F) return false;
    mime.push_back(static_cast<char>(c));
  }
  if (!kest::gfx::EncoderExists(mime)) return false;
  encoderId = mime;
  return true;
}

}  // namespace orvane
