#pragma once
// Symbol pictures for the decode tests: a Code 128 and a QR Code as dots with a quiet zone.

#include <string>

#include "tests/encoders/graphic_decoders.h"

namespace encoders_test {

Dots Code128Bars(const std::u16string& value);
Dots QrModules(const char* value);

}  // namespace encoders_test
