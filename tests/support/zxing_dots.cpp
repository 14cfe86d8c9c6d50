#include "tests/support/zxing_dots.h"

#include <vector>

#include "tests/support/zxing_reader.h"

namespace encoders_test {

std::string ReadSymbol(const Dots& d, ZXing::BarcodeFormat format) {
  std::vector<uint8_t> lum;
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) lum.push_back(d.dots[y][x] ? 0 : 255);
  ZXing::DecodeHints hints;
  hints.setFormats(format).setTryRotate(true);
  const ZXingReading read = ReadWithZXing(lum, d.width, d.height, hints);
  return read.valid ? read.text : std::string("<none>");
}

}  // namespace encoders_test
