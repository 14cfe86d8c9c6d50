// Wraps ZXing so that tests get plain strings and a valid flag; an unreadable image leaves the
// defaults. The macro selects ZXing's UTF-8 text interface and must stand before its headers.
#define ZX_USE_UTF8 1
#include "tests/support/zxing_reader.h"

#include <ZXing/ReadBarcode.h>

ZXingReading ReadWithZXing(const std::vector<uint8_t>& lum, int width, int height, const ZXing::DecodeHints& hints) {
  ZXingReading reading;
  // The product is taken in size_t, so large sizes do not overflow int. ImageView only points into
  // lum, which has to outlive the call.
  if (width <= 0 || height <= 0 || lum.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return reading;
  const ZXing::Result result =
      ZXing::ReadBarcode(ZXing::ImageView(lum.data(), width, height, ZXing::ImageFormat::Lum), hints);
  reading.valid = result.isValid();
  if (!reading.valid) return reading;
  reading.format = result.format();
  reading.text = result.text();
  reading.bytes.assign(result.bytes().begin(), result.bytes().end());
  reading.ecLevel = result.ecLevel();
  reading.symbologyIdentifier = result.symbologyIdentifier();
  return reading;
}

std::vector<uint8_t> LuminanceOf(const kest::gfx::Bitmap& bitmap) {
  std::vector<uint8_t> lum;
  // Row order without padding, as ReadWithZXing expects.
  lum.reserve(static_cast<size_t>(bitmap.Width()) * static_cast<size_t>(bitmap.Height()));
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      lum.push_back(static_cast<uint8_t>(kest::gfx::Luminance(bitmap.GetPixel(x, y))));
  return lum;
}
