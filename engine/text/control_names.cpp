/*
 * Turns a text with bracketed control names into plain UTF-16 in one left-to-right pass. Ordinary
 * characters are copied, a doubled bracket shrinks to one, and a name is looked up by its exact
 * upper-case spelling in a table whose index gives the code. The first malformed spot ends the
 * pass with false and leaves the part already converted in the output.
 */
#include "engine/text/control_names.h"

#include <array>
#include <string_view>

namespace orvane {

namespace {

// Position = character code; the last entry stands for 127.
constexpr std::array<std::u16string_view, 33> ControlNameTable = {
    u"NUL", u"SOH", u"STX", u"ETX", u"EOT", u"ENQ", u"ACK", u"BEL", u"BS",  u"HT",  u"LF",
    u"VT",  u"FF",  u"CR",  u"SO",  u"SI",  u"DLE", u"DC1", u"DC2", u"DC3", u"DC4", u"NAK",
    u"SYN", u"ETB", u"CAN", u"EM",  u"SUB", u"ESC", u"FS",  u"GS",  u"RS",  u"US",  u"DEL"};

bool ControlCode(std::u16string_view name, char16_t& code) {
  for (size_t i = 0; i < ControlNameTable.size(); ++i) {
    if (ControlNameTable[i] == name) {
      // Index 32 holds DEL, not the space that code 32 would be, so it is mapped to 127 by hand.
      code = i == 32 ? char16_t{127} : static_cast<char16_t>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

bool ExpandControlNames(const char16_t* text, int length, std::u16string& out) {
  out.clear();
  if (text == nullptr || length <= 0) return false;
  const size_t n = static_cast<size_t>(length);
  size_t i = 0;
  while (i < n) {
    const char16_t c = text[i];
    if (c == u'>') {
      if (i + 1 >= n || text[i + 1] != u'>') return false;
      out.push_back(u'>');
      i += 2;
      continue;
    }
    if (c != u'<') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 >= n) return false;
    if (text[i + 1] == u'<') {
      out.push_back(u'<');
      i += 2;
      continue;
    }
    size_t end = i + 1;
    while (end < n && text[end] != u'>') {
      // end - (i + 1) is the name length so far, and no table name is longer than three
      // characters. For "<STX>" at i = 0 the loop stops at end = 4 and i moves on to 5.
      if (end - (i + 1) == 3) return false;  // a fourth name character
      ++end;
    }
    if (end >= n || end == i + 1) return false;  // not closed, or "<>"
    char16_t code = 0;
    if (!ControlCode(std::u16string_view(text + i + 1, end - i - 1), code)) return false;
    out.push_back(code);
    i = end + 1;
  }
  return true;
}

bool ExpandControlNames(const std::u16string& text, std::u16string& out) {
  return ExpandControlNames(text.data(), static_cast<int>(text.size()), out);
}

}  // namespace orvane
