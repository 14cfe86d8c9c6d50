#pragma once
// The one ZXing-C++ reader of the tests: reads a symbol from a grey image and reports what it found.

#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

struct ZXingReading {
  bool valid = false;
  ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None;
  std::string text;     // UTF-8, as ZXing reports it
  std::string bytes;    // the decoded bytes, without character-set conversion
  std::string ecLevel;  // as ZXing reports it
  std::string symbologyIdentifier;
};

// lum: width x height luminance bytes, row by row; nothing is read from a short buffer.
ZXingReading ReadWithZXing(const std::vector<uint8_t>& lum, int width, int height, const ZXing::DecodeHints& hints);

// Luminance bytes of every pixel of a bitmap, row by row.
std::vector<uint8_t> LuminanceOf(const kest::gfx::Bitmap& bitmap);
