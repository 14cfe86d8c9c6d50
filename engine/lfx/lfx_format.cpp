#include "engine/lfx/lfx_format.h"

#include "common/text/text_convert.h"

namespace orvane::lfx {

bool IsCopyVariable(const std::u16string& dataSourceName) {
  return dataSourceName == kCopiesVariable || dataSourceName == kSerialCopiesVariable;
}

std::u16string FixedText(const uint8_t* field, size_t fieldSize) {
  size_t n = 0;
  while (n < fieldSize && field[n] != 0) ++n;
  std::u16string text;
  Utf8ToWideN(reinterpret_cast<const char*>(field), static_cast<int>(n), text);
  return text;
}

}  // namespace orvane::lfx
