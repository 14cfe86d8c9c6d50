#pragma once
// Text for printer commands in the process's ANSI code page.

#include <string>
#include <string_view>

namespace orvane {

// The text in the ANSI code page; characters the code page lacks become its default character. Empty
// when the text is empty or the code page is unknown.
std::string ToAnsi(std::u16string_view text);

// The text in the ANSI code page for a field that runs to the end of its command line (languages without
// an escape for line ends). False, out empty, when the converted text holds a control byte: a CR or LF
// there would end the command and let the data start a command of its own.
bool ToAnsiLineData(std::u16string_view text, std::string& out);

}  // namespace orvane
