#pragma once
// A fixed-size element record copied out of the caller's bytes; bytes the caller lacks read as zero.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "label/element/record_bytes.h"

namespace orvane {

template <size_t N>
class FixedRecord {
 public:
  FixedRecord(const uint8_t* record, size_t size) {
    if (record != nullptr) std::memcpy(bytes_.data(), record, size < N ? size : N);
  }

  uint8_t Byte(size_t offset) const { return bytes_[offset]; }
  int32_t Int32(size_t offset) const { return ReadInt32Le(bytes_.data() + offset); }
  const uint8_t* At(size_t offset) const { return bytes_.data() + offset; }

 private:
  static_assert(N >= 4);
  std::array<uint8_t, N> bytes_{};
};

}  // namespace orvane
