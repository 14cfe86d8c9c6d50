/*
 * Maps the requested format to ZXing's, restricts the decoder to that one format and returns its
 * verdict and text.
 */
#include "tests/support/linear_reader.h"

LinearReading ReadLinear(const std::vector<uint8_t>& lum, int width, int height, LinearFormat format) {
  using ZXing::BarcodeFormat;
  BarcodeFormat zxFormat = BarcodeFormat::None;
  ZXing::DecodeHints hints;
  switch (format) {
    case LinearFormat::Codabar: zxFormat = BarcodeFormat::Codabar; break;
    case LinearFormat::Code39: zxFormat = BarcodeFormat::Code39; break;
    case LinearFormat::Code39Extended:
      zxFormat = BarcodeFormat::Code39;
      // Full-ASCII Code 39 spells some characters as pairs; this mode joins them, so "+A" reads as
      // "a".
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
  // Without the rotated attempt, a symbol drawn sideways is not quietly accepted by turning the
  // image.
  hints.setFormats(zxFormat).setTryRotate(false).setTryHarder(true);
  const ZXingReading read = ReadWithZXing(lum, width, height, hints);
  return {read.valid, read.text};
}
