/*
 * Turns the module patterns of the barcode encoders into dot pictures, scaling up the modules and
 * setting them inside a blank margin that a decoder needs to find the symbol.
 */
#include "tests/encoders/symbol_pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "barcode/oned/code128_encoder.h"
#include "barcode/qr/qr_encoder.h"

namespace encoders_test {

namespace {

// Counted in dots, so it is 12 modules beside the bars at 2 dots a module and 6 around the QR Code
// at 4.
constexpr int kQuiet = 24;

Dots Blank(int width, int height) {
  Dots d;
  d.width = width;
  d.height = height;
  d.ok = true;
  d.dots.assign(height, std::vector<bool>(width, false));
  return d;
}

}  // namespace

Dots Code128Bars(const std::u16string& value) {
  std::u16string text = value;
  std::u16string pattern;
  std::vector<int> segments;
  BarcodeLib::Code128Encoder().Encode(text, pattern, segments, false);
  const int module = 2;
  Dots d = Blank(int(pattern.size()) * module + 2 * kQuiet, 60);
  for (int y = 0; y < d.height; ++y)
    for (size_t i = 0; i < pattern.size(); ++i)
      for (int m = 0; m < module; ++m) d.dots[y][kQuiet + int(i) * module + m] = pattern[i] == u'1';
  return d;
}

Dots QrModules(const char* value) {
  auto qr = std::make_unique<BarcodeLib::QrEncoder>();
  // ASSERT needs a void function, so a failed encode is recorded here and the drawing goes on.
  EXPECT_TRUE(qr->Encode(1, 0, true, -1, value));
  const int module = 4;
  Dots d = Blank(qr->size * module + 2 * kQuiet, qr->size * module + 2 * kQuiet);
  for (int y = 0; y < qr->size * module; ++y)
    for (int x = 0; x < qr->size * module; ++x) d.dots[kQuiet + y][kQuiet + x] = qr->IsDark(x / module, y / module);
  return d;
}

}  // namespace encoders_test
