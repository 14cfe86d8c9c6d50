#pragma once
// Reads a 2D symbol from a bitmap with ZXing.

#include <string>

#include "platform/gfx/bitmap.h"

enum class MatrixFormat { Qr, Pdf417, DataMatrix };

struct MatrixReading {
  bool valid = false;
  std::string bytes;    // the decoded bytes, without character-set conversion
  std::string ecLevel;  // as ZXing reports it
};

// The symbol must lie unrotated in the bitmap, with a light quiet zone around it.
MatrixReading ReadMatrix(const kest::gfx::Bitmap& bitmap, MatrixFormat format);
