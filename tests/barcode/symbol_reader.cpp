/*
 * Paints the dark modules into a light grey image and has ZXing decode it, returning the raw bytes
 * and the error correction level.
 */
#include "tests/barcode/symbol_reader.h"

#include <vector>

#include "tests/support/zxing_reader.h"

SymbolReading ReadSymbol(SymbolKind kind, int columns, int rows, const std::function<bool(int, int)>& dark,
                         int moduleWidth, int moduleHeight, int quietModules) {
  const int width = (columns + 2 * quietModules) * moduleWidth;
  // The quiet zone is counted in module widths in both directions, because PDF417 rows can be
  // taller than a module is wide. A 21 x 21 symbol with 3 x 3 pixels and 4 quiet modules gives 87
  // x 87.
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
  ZXingReading read = ReadWithZXing(pixels, width, height, hints);
  // The pure mode expects a clean, upright symbol; only when it finds nothing does the slower
  // general search run on the same pixels.
  if (!read.valid) {
    hints.setIsPure(false);
    hints.setTryHarder(true);
    read = ReadWithZXing(pixels, width, height, hints);
  }
  return {read.valid, read.bytes, read.ecLevel};
}
