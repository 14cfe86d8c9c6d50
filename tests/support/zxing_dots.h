#pragma once
// Reads a symbol from a grid of dots with the tests' ZXing reader, any rotation tried.

#include <ZXing/BarcodeFormat.h>

#include <string>

#include "tests/support/graphic_decoders.h"

namespace encoders_test {

// The decoded text, or "<none>".
std::string ReadSymbol(const Dots& dots, ZXing::BarcodeFormat format);

}  // namespace encoders_test
