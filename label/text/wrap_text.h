#pragma once
// Hard line breaks after every n characters of a text.

#include <string>

namespace orvane {

// False, out untouched, for a null or empty text or a width of 0 or less. Otherwise out is the
// text with CR LF after every `width` counted characters (the last group included). A character
// is a code unit or surrogate pair with the combining marks after it; LF ends a line and
// restarts the count; other control characters are kept and not counted.
bool WrapText(const char16_t* text, int length, int width, std::u16string& out);
bool WrapText(const std::u16string& text, int width, std::u16string& out);

}  // namespace orvane
