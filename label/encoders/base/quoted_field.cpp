/*
 * Rewrites, character by character, what would end a quoted field or its command line early. One
 * template serves both PPLE character widths. Apply an escape once only: a second PPLE pass would
 * double the backslashes added by the first.
 */
#include "label/encoders/base/quoted_field.h"

namespace orvane {

namespace {

template <typename Char>
std::basic_string<Char> EscapePple(std::basic_string_view<Char> text) {
  std::basic_string<Char> out;
  out.reserve(text.size());
  for (Char c : text) {
    switch (c) {
      case Char('"'):
      // The backslash needs escaping too: a typed backslash followed by n would otherwise turn
      // into a line feed.
      case Char('\\'):
        out.push_back(Char('\\'));
        out.push_back(c);
        break;
      case Char('\r'):
        out.push_back(Char('\\'));
        out.push_back(Char('r'));
        break;
      case Char('\n'):
        out.push_back(Char('\\'));
        out.push_back(Char('n'));
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::u16string EscapePpleField(std::u16string_view text) { return EscapePple(text); }
std::string EscapePpleField(std::string_view bytes) { return EscapePple(bytes); }

// Each replaced character grows to four: 5" wide becomes 5\["] wide.
std::u16string EscapeTsplField(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'"')
      out.append(u"\\[\"]");
    else if (c == u'\r')
      out.append(u"\\[R]");
    else if (c == u'\n')
      out.append(u"\\[A]");
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace orvane
