#pragma once
// Control-character names in constant texts: "<STX>" is character 2, "<DEL>" character 127,
// "<<" and ">>" stand for "<" and ">".

#include <string>

namespace orvane {

// out is cleared first; false for a null text, a length of 0 or less, or a malformed or unknown
// name (callers then use nothing of out).
bool ExpandControlNames(const char16_t* text, int length, std::u16string& out);
bool ExpandControlNames(const std::u16string& text, std::u16string& out);

}  // namespace orvane
