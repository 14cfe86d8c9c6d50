#include "tests/support/linear_reader.h"

#ifdef KEST_HAVE_ZXING
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

bool HaveLinearReader() {
#ifdef KEST_HAVE_ZXING
  return true;
#else
  return false;
#endif
}

std::vector<uint8_t> LuminanceOf(const kest::gfx::Bitmap& bitmap) {
  std::vector<uint8_t> lum;
  lum.reserve(static_cast<size_t>(bitmap.Width()) * static_cast<size_t>(bitmap.Height()));
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      lum.push_back(static_cast<uint8_t>(kest::gfx::Luminance(bitmap.GetPixel(x, y))));
  return lum;
}

LinearReading ReadLinear(const std::vector<uint8_t>& lum, int width, int height, LinearFormat format) {
  LinearReading reading;
#ifdef KEST_HAVE_ZXING
  using ZXing::BarcodeFormat;
  BarcodeFormat zxFormat = BarcodeFormat::None;
  ZXing::DecodeHints hints;
  switch (format) {
    case LinearFormat::Codabar: zxFormat = BarcodeFormat::Codabar; break;
    case LinearFormat::Code39: zxFormat = BarcodeFormat::Code39; break;
    case LinearFormat::Code39Extended:
      zxFormat = BarcodeFormat::Code39;
      hints.setTryCode39ExtendedMode(true);
      break;
    case LinearFormat::Code93: zxFormat = BarcodeFormat::Code93; break;
    case LinearFormat::Code128: zxFormat = BarcodeFormat::Code128; break;
    case LinearFormat::Ean8: zxFormat = BarcodeFormat::EAN8; break;
    case LinearFormat::Ean13: zxFormat = BarcodeFormat::EAN13; break;
    case LinearFormat::UpcA: zxFormat = BarcodeFormat::UPCA; break;
    case LinearFormat::UpcE: zxFormat = BarcodeFormat::UPCE; break;
    case LinearFormat::Itf: zxFormat = BarcodeFormat::ITF; break;
  }
  if (lum.size() < static_cast<size_t>(width) * static_cast<size_t>(height) || width <= 0 || height <= 0)
    return reading;
  hints.setFormats(zxFormat).setTryRotate(false).setTryHarder(true);
  const ZXing::Result result =
      ZXing::ReadBarcode(ZXing::ImageView(lum.data(), width, height, ZXing::ImageFormat::Lum), hints);
  reading.valid = result.isValid();
  if (reading.valid) reading.text = result.text();
#else
  (void)lum, (void)width, (void)height, (void)format;
#endif
  return reading;
}
