/*
 * Stores the character ranges to measure, or refuses the whole list when it is too long.
 */
#include "platform/gfx/string_format.h"

namespace kest::gfx {

Status StringFormat::SetMeasurableCharacterRanges(const std::vector<CharacterRange>& ranges) {
  if (ranges.size() > std::size_t(kMaxCharacterRanges)) return Status::ValueOverflow;
  ranges_ = ranges;
  return Status::Ok;
}

}  // namespace kest::gfx
