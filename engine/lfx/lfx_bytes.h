#pragma once
// Bounds-checked little-endian reads over a template held in memory.

#include <cstddef>
#include <cstdint>

#include "label/element/record_bytes.h"

namespace orvane::lfx {

// A byte range that is known to lie inside the template buffer.
struct ByteSpan {
  const uint8_t* data = nullptr;
  size_t size = 0;

  bool empty() const { return size == 0; }
  const char* chars() const { return reinterpret_cast<const char*>(data); }
};

// The whole template buffer. Every accessor checks its range first; offsets and lengths
// are 64-bit so that sums of file fields cannot wrap.
class LfxBytes {
 public:
  LfxBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t size() const { return size_; }

  bool Contains(int64_t offset, int64_t length) const {
    return offset >= 0 && length >= 0 && static_cast<uint64_t>(offset) <= size_ &&
           static_cast<uint64_t>(length) <= size_ - static_cast<uint64_t>(offset);
  }

  bool Span(int64_t offset, int64_t length, ByteSpan& out) const {
    if (!Contains(offset, length)) return false;
    out = ByteSpan{data_ + offset, static_cast<size_t>(length)};
    return true;
  }

  bool Int32At(int64_t offset, int32_t& out) const {
    if (!Contains(offset, 4)) return false;
    out = ReadInt32Le(data_ + offset);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace orvane::lfx
