#pragma once
// Reads the fields of one fixed element record, framed by the loader: a field that would lie past
// the record's end reads as zero (or empty).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/lfx/lfx_bytes.h"
#include "label/element/font_block.h"

namespace orvane {

class RecordFields {
 public:
  explicit RecordFields(const lfx::ByteSpan& record) : record_(record) {}
  int32_t Int(size_t offset) const;
  float Float(size_t offset) const;
  uint8_t Byte(size_t offset) const { return offset < record_.size ? record_.data[offset] : 0; }
  bool Flag(size_t offset) const { return Byte(offset) != 0; }
  // The 50-byte UTF-8 field up to its first NUL.
  std::u16string Text(size_t offset) const;
  // The UTF-8 field up to its first NUL or the record's end.
  std::u16string TextToEnd(size_t offset) const;
  // The 92-byte font block; `fallback` when it lies past the end.
  FontBlock Font(size_t offset, const FontBlock& fallback) const;

 private:
  lfx::ByteSpan record_;
};

// A block's text up to its first NUL; empty for an absent block.
std::u16string BlockText(const lfx::ByteSpan& block);

}  // namespace orvane
