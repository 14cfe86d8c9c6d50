#include "tests/barcode/symbol_reader.h"

#include <vector>

#ifdef KEST_HAVE_ZXING
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

bool HaveSymbolReader() {
#ifdef KEST_HAVE_ZXING
  return true;
#else
  return false;
#endif
}

SymbolReading ReadSymbol(SymbolKind kind, int columns, int rows, const std::function<bool(int, int)>& dark,
                         int moduleWidth, int moduleHeight, int quietModules) {
  SymbolReading reading;
#ifdef KEST_HAVE_ZXING
  const int width = (columns + 2 * quietModules) * moduleWidth;
  const int height = rows * moduleHeight + 2 * quietModules * moduleWidth;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 255);
  const int left = quietModules * moduleWidth;
  const int top = quietModules * moduleWidth;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (dark(c, r))
        for (int y = 0; y < moduleHeight; ++y)
          for (int x = 0; x < moduleWidth; ++x)
            pixels[static_cast<size_t>(top + r * moduleHeight + y) * width + left + c * moduleWidth + x] = 0;
  ZXing::DecodeHints hints;
  hints.setFormats(kind == SymbolKind::Qr ? ZXing::BarcodeFormat::QRCode : ZXing::BarcodeFormat::PDF417);
  hints.setTryRotate(false);
  hints.setIsPure(true);
  ZXing::Result result = ZXing::ReadBarcode(ZXing::ImageView(pixels.data(), width, height, ZXing::ImageFormat::Lum),
                                            hints);
  if (!result.isValid()) {
    hints.setIsPure(false);
    hints.setTryHarder(true);
    result = ZXing::ReadBarcode(ZXing::ImageView(pixels.data(), width, height, ZXing::ImageFormat::Lum), hints);
  }
  reading.valid = result.isValid();
  if (reading.valid) {
    const auto& bytes = result.bytes();
    reading.bytes.assign(bytes.begin(), bytes.end());
    reading.ecLevel = result.ecLevel();
  }
#else
  (void)kind, (void)columns, (void)rows, (void)dark, (void)moduleWidth, (void)moduleHeight, (void)quietModules;
#endif
  return reading;
}
