/*
 * Converts the UTF-8 tails of a framed record to UTF-16 text and withholds the data-source rules
 * from elements bound to a copy variable.
 */
#include "engine/lfx/lfx_element_tails.h"

#include "common/text/text_convert.h"
#include "engine/lfx/lfx_element_names.h"
#include "engine/lfx/lfx_format.h"

namespace orvane::lfx {

std::u16string TailText(const ElementFrame& frame, int index) {
  std::u16string text;
  if (index < 0 || index >= kMaxTails) return text;
  const ByteSpan& tail = frame.tails[static_cast<size_t>(index)];
  if (!tail.empty()) Utf8ToWideN(tail.chars(), static_cast<int>(tail.size), text);
  return text;
}

std::u16string DataSourceListTail(const ElementFrame& frame) {
  if (IsCopyVariable(DataSourceNameOf(frame))) return {};
  // Index 1 is the second tail, for a text record the one whose length is stored at 304.
  return TailText(frame, 1);
}

}  // namespace orvane::lfx
