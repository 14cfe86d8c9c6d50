/*
 * Turns offsets in a byte span into numbers, texts and fonts, checking the record's size before
 * each read so that the element readers need no checks of their own. Multi-byte fields must fit
 * whole or they are dropped whole.
 */
#include "designview/reader/record_fields.h"

#include <cstring>

#include "label/element/record_bytes.h"

namespace orvane {

namespace {

constexpr size_t kNameField = 50;

}  // namespace

int32_t RecordFields::Int(size_t offset) const {
  return offset + 4 <= record_.size ? ReadInt32Le(record_.data + offset) : 0;
}

float RecordFields::Float(size_t offset) const {
  // The bits are reinterpreted, not converted: 0x40000000 gives 2.0. A field past the end has zero
  // bits and so gives 0.0.
  const auto bits = static_cast<uint32_t>(Int(offset));
  float value;
  static_assert(sizeof value == sizeof bits);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::u16string RecordFields::Text(size_t offset) const {
  return offset + kNameField <= record_.size ? ReadUtf8Field(record_.data + offset, kNameField) : std::u16string();
}

std::u16string RecordFields::TextToEnd(size_t offset) const {
  return offset < record_.size ? ReadUtf8Field(record_.data + offset, record_.size - offset) : std::u16string();
}

FontBlock RecordFields::Font(size_t offset, const FontBlock& fallback) const {
  FontBlock font = fallback;
  // Only the start is tested here; the bytes left are passed as the block's size.
  if (offset < record_.size) ReadFontBlock(record_.data + offset, record_.size - offset, font);
  return font;
}

std::u16string BlockText(const lfx::ByteSpan& block) {
  return block.empty() ? std::u16string() : ReadUtf8Field(block.data, block.size);
}

}  // namespace orvane
