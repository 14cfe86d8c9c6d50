/*
 * Turns the dots into an 8-bit grey image row by row, dark as 0 and light as 255, and lets ZXing
 * look for the one format asked for.
 */
#ifdef KEST_HAVE_ZXING

// Has to stand before the ZXing headers, which test it as they are included.
#define ZX_USE_UTF8 1
#include "tests/encoders/zxing_read.h"

#include <ZXing/ReadBarcode.h>

#include <vector>

namespace encoders_test {

std::string ReadSymbol(const Dots& d, ZXing::BarcodeFormat format) {
  std::vector<uint8_t> lum;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) lum.push_back(d.dots[y][x] ? 0 : 255);
  ZXing::DecodeHints hints;
  hints.setFormats(format).setTryRotate(true);
  const ZXing::Result r =
      ZXing::ReadBarcode(ZXing::ImageView(lum.data(), d.width, d.height, ZXing::ImageFormat::Lum), hints);
  return r.isValid() ? r.text() : std::string("<none>");
}

}  // namespace encoders_test

#endif  // KEST_HAVE_ZXING
