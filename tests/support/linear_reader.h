#pragma once
// Reads a linear symbol from a grey image with ZXing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "tests/support/zxing_reader.h"

enum class LinearFormat { Codabar, Code39, Code39Extended, Code93, Code128, Ean8, Ean13, UpcA, UpcE, Itf };

struct LinearReading {
  bool valid = false;
  std::string text;  // as ZXing reports it (UTF-8)
};

// lum: width x height luminance bytes, row by row.
LinearReading ReadLinear(const std::vector<uint8_t>& lum, int width, int height, LinearFormat format);

inline LinearReading ReadLinear(const kest::gfx::Bitmap& bitmap, LinearFormat format) {
  return ReadLinear(LuminanceOf(bitmap), bitmap.Width(), bitmap.Height(), format);
}
