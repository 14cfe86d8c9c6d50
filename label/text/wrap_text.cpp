/*
 * Breaks text after every width user-perceived characters, counting a base with its combining
 * marks as one and lone control characters as none. A single pass collects the current line and
 * appends it to the result at a line feed or when it is full. The output is assigned only on
 * success.
 */
#include "label/text/wrap_text.h"

#include "platform/unicode/char_props.h"

namespace orvane {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point at i and its length in code units (1 for an unpaired surrogate).
char32_t CodePointAt(const char16_t* text, size_t n, size_t i, size_t& units) {
  if (IsHighSurrogate(text[i]) && i + 1 < n && IsLowSurrogate(text[i + 1])) {
    units = 2;
    // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  }
  units = 1;
  return text[i];
}

// End of the user-perceived character that starts at i.
size_t NextCharacter(const char16_t* text, size_t n, size_t i) {
  size_t units = 0;
  CodePointAt(text, n, i, units);
  i += units;
  while (i < n) {
    const char32_t c = CodePointAt(text, n, i, units);
    if (!kest::unicode::IsCombiningMark(c)) break;
    i += units;
  }
  return i;
}

}  // namespace

bool WrapText(const char16_t* text, int length, int width, std::u16string& out) {
  if (text == nullptr || length <= 0 || width <= 0) return false;
  const size_t n = static_cast<size_t>(length);
  std::u16string wrapped;
  std::u16string line;
  int count = 0;
  for (size_t i = 0; i < n;) {
    const size_t next = NextCharacter(text, n, i);
    line.append(text + i, next - i);
    const char16_t first = text[i];
    const bool control = next - i == 1 && (first < 32 || first == 127);
    i = next;
    if (control) {
      // The line feed is already in the line, so existing breaks are copied through and restart
      // the count.
      if (first == u'\n') {
        wrapped += line;
        line.clear();
        count = 0;
      }
      continue;
    }
    // The break follows the last counted character at once: with width 3, abcdef also ends in a
    // break.
    if (++count == width) {
      wrapped += line;
      wrapped += u"\r\n";
      line.clear();
      count = 0;
    }
  }
  wrapped += line;
  out = std::move(wrapped);
  return true;
}

bool WrapText(const std::u16string& text, int width, std::u16string& out) {
  return WrapText(text.data(), static_cast<int>(text.size()), width, out);
}

}  // namespace orvane
