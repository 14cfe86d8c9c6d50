#pragma once
// Text for printer commands in the process's ANSI code page.

#include <string>
#include <string_view>

namespace orvane {

// The text in the ANSI code page; characters the code page lacks become its default character. Empty
// when the text is empty or the code page is unknown.
std::string ToAnsi(std::u16string_view text);

// Whether the text holds a control character (below U+0020, or U+007F). Native commands never carry
// one: a CR or LF ends a command line and lets the data start a command of its own, an ESC or another
// control byte is acted on by the printer; such data take the graphic route.
bool HoldsControlCharacter(std::u16string_view text);

}  // namespace orvane
