/*
 * Measures a fixed-width field up to its NUL or its full width, then converts just those bytes to
 * UTF-16.
 */
#include "label/element/record_bytes.h"

#include "common/text/text_convert.h"

namespace orvane {

std::u16string ReadUtf8Field(const uint8_t* p, size_t width) {
  size_t length = 0;
  while (length < width && p[length] != 0) ++length;
  std::u16string text;
  Utf8ToWideN(reinterpret_cast<const char*>(p), static_cast<int>(length), text);
  return text;
}

}  // namespace orvane
