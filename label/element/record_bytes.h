#pragma once
// Little-endian fields of element records. Callers check the record's size before reading.

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvane {

inline int32_t ReadInt32Le(const uint8_t* p) {
  const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  return static_cast<int32_t>(v);
}

// A NUL-terminated UTF-8 field of a fixed width, as UTF-16; without a NUL the whole width is taken.
std::u16string ReadUtf8Field(const uint8_t* p, size_t width);

}  // namespace orvane
