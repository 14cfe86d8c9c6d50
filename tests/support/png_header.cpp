/*
 * Puts together the first 33 bytes of a PNG: signature, chunk length, header chunk and a CRC
 * computed bit by bit.
 */
#include "tests/support/png_header.h"

namespace kest::test {

namespace {

std::string BigEndian32(uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    // The mask is all ones when the lowest bit is set and zero otherwise, so the polynomial is
    // applied only then.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

}  // namespace

std::string PngHeaderOnly(uint32_t width, uint32_t height) {
  const std::string chunk = "IHDR" + BigEndian32(width) + BigEndian32(height) +
                            std::string("\x08\x02\x00\x00\x00", 5);
  // 13 counts the header data alone (4 + 4 + 5), while the CRC covers the chunk type too.
  return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian32(13) + chunk + BigEndian32(Crc32(chunk));
}

}  // namespace kest::test
