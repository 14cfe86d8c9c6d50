#pragma once
// Wire encodings of text: upper-case hex, percent-encoding, XML escapes, Base64, strict integers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::string& BytesToHex(const void* bytes, int length, std::string& target);

// Percent-encodes everything but [0-9A-Za-z], as UTF-8 bytes "%XX".
bool UrlEncode(const char16_t* text, int length, std::u16string& target);
bool UrlEncodeString(const std::u16string& text, std::u16string& target);

// Escapes " & ' < > ; false for empty input.
bool XmlEscape(const std::u16string& text, std::u16string& target);

// Base64 of the text's UTF-8 bytes, one line; false for empty input.
bool WideToBase64(const std::u16string& text, std::u16string& target);

// Optional sign, then one or more decimal digits; saturates at the 32-bit limits.
bool TryParseInt(const std::u16string& text, int& value);
bool TryParseIntA(const std::string& text, int& value);

// RFC 4648 alphabet; with lineBreaks a CR LF follows every 76 characters of full groups.
void Base64Encode(const void* bytes, size_t length, std::string& target, bool lineBreaks);
// CR and LF are skipped wherever they stand.
bool Base64Decode(const char* text, int length, std::vector<uint8_t>& out);
