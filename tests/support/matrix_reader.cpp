#include "tests/support/matrix_reader.h"

#include "tests/support/linear_reader.h"

#ifdef KEST_HAVE_ZXING
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

bool HaveMatrixReader() { return HaveLinearReader(); }

MatrixReading ReadMatrix(const kest::gfx::Bitmap& bitmap, MatrixFormat format) {
  MatrixReading reading;
#ifdef KEST_HAVE_ZXING
  if (bitmap.IsNull() || bitmap.Width() <= 0 || bitmap.Height() <= 0) return reading;
  const std::vector<uint8_t> lum = LuminanceOf(bitmap);
  ZXing::DecodeHints hints;
  hints.setFormats(format == MatrixFormat::Qr       ? ZXing::BarcodeFormat::QRCode
                   : format == MatrixFormat::Pdf417 ? ZXing::BarcodeFormat::PDF417
                                                    : ZXing::BarcodeFormat::DataMatrix);
  hints.setTryRotate(false).setTryHarder(true);
  const ZXing::Result result =
      ZXing::ReadBarcode(ZXing::ImageView(lum.data(), bitmap.Width(), bitmap.Height(), ZXing::ImageFormat::Lum), hints);
  reading.valid = result.isValid();
  if (reading.valid) {
    reading.bytes.assign(result.bytes().begin(), result.bytes().end());
    reading.ecLevel = result.ecLevel();
  }
#else
  (void)bitmap, (void)format;
#endif
  return reading;
}
