/*
 * Converts the bitmap to luminance, has ZXing look for the one symbology asked for, and copies
 * validity, bytes and error-correction level into the result.
 */
#include "tests/support/matrix_reader.h"

#include "tests/support/zxing_reader.h"

MatrixReading ReadMatrix(const kest::gfx::Bitmap& bitmap, MatrixFormat format) {
  // A null bitmap gives the default reading: not valid, with both strings empty.
  if (bitmap.IsNull()) return {};
  ZXing::DecodeHints hints;
  hints.setFormats(format == MatrixFormat::Qr       ? ZXing::BarcodeFormat::QRCode
                   : format == MatrixFormat::Pdf417 ? ZXing::BarcodeFormat::PDF417
                                                    : ZXing::BarcodeFormat::DataMatrix);
  hints.setTryRotate(false).setTryHarder(true);
  const ZXingReading read = ReadWithZXing(LuminanceOf(bitmap), bitmap.Width(), bitmap.Height(), hints);
  return {read.valid, read.bytes, read.ecLevel};
}
