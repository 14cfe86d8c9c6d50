#pragma once
// Reads a symbol from decoded dots with ZXing-C++, any rotation tried.

#include <ZXing/BarcodeFormat.h>

#include <string>

#include "tests/encoders/graphic_decoders.h"

namespace encoders_test {

// The decoded text, or "<none>".
std::string ReadSymbol(const Dots& dots, ZXing::BarcodeFormat format);

}  // namespace encoders_test
