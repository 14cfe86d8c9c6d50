#pragma once
// Text encodings: UTF-8 and UTF-16 (own code) and the process-wide ANSI code page (iconv).

#include <string>
#include <string_view>

namespace kest::codepage {

inline constexpr char16_t kReplacement = 0xFFFD;

// Malformed sequences become U+FFFD, one per maximal invalid subpart.
std::u16string Utf8ToUtf16(std::string_view utf8);

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// The ANSI code page used for printer text; default 936. Not synchronised: set it at start-up.
// A code page that cannot be converted in both directions is refused (false) and the current one
// stays.
bool SetAnsiCodePage(int codePage);
int AnsiCodePage();

// UTF-16 to the ANSI code page; characters it lacks become '?'. False only when the converter
// cannot be opened (out of resources).
bool Utf16ToAnsi(std::u16string_view utf16, std::string& out);

// ANSI code page to UTF-16; undecodable bytes become U+FFFD. False as above.
bool AnsiToUtf16(std::string_view ansi, std::u16string& out);

}  // namespace kest::codepage
