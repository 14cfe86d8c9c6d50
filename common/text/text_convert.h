#pragma once
// Conversions between UTF-16 text, UTF-8 and the ANSI code page.
// Lengths: a negative length means the text ends at its terminating NUL.

#include <cstdint>
#include <string>
#include <vector>

std::u16string Utf8ToWide(const std::string& utf8);
std::u16string Utf8CStrToWide(const char* utf8);
std::u16string& AssignUtf8ToWide(const std::string& utf8, std::u16string& target);
std::u16string& AssignUtf8CStrToWide(const char* utf8, std::u16string& target);
// The target is cleared; it stays empty when the conversion fails.
std::u16string& Utf8ToWideN(const char* utf8, int length, std::u16string& target);
bool Utf8ToWideBuffer(const char* utf8, int length, std::vector<char16_t>& out);

std::string& WideToUtf8(const std::u16string& text, std::string& target);
std::string& WideToUtf8N(const char16_t* text, int length, std::string& target);
bool WideToUtf8Buffer(const char16_t* text, int length, std::vector<char>& out);
// Characters the ANSI code page lacks become '?'.
bool WideToAnsiBuffer(const char16_t* text, int length, std::vector<char>& out);

// One item per character; a surrogate pair H, L is stored packed as (L << 16) | H.
bool SplitUtf16Chars(std::vector<uint32_t>& chars, const char16_t* text, int length);
