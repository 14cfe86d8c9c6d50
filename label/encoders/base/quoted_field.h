#pragma once
// Escapes of the quoted data fields of the PPLE and TSPL commands, applied before the text is converted
// to the code page (a double-byte character may hold a backslash byte).

#include <string>
#include <string_view>

namespace orvane {

// PPLE: backslash, double quote, CR and LF become \\, \", \r and \n.
std::u16string EscapePpleField(std::u16string_view text);
// The same escape on bytes (UTF-8 tag data, written without conversion).
std::string EscapePpleField(std::string_view bytes);

// TSPL: double quote, CR and LF become \["], \[R] and \[A]; a backslash stays as it is.
std::u16string EscapeTsplField(std::u16string_view text);

}  // namespace orvane
