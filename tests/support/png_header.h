#pragma once
// A PNG that announces a size and holds no pixels, for tests of the decoder's size bound.

#include <cstdint>
#include <string>

namespace kest::test {

// The PNG signature and a header chunk (8-bit RGB, width x height) with its CRC; nothing more.
std::string PngHeaderOnly(uint32_t width, uint32_t height);

}  // namespace kest::test
