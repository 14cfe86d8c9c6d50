/*
 * Tests text against the hexadecimal digits of both cases; empty text passes as tag data, its
 * length 0 being even, but not as a password.
 */
#include "label/encoders/tag_data.h"

namespace orvane {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEFabcdef";

bool AllHex(std::string_view text) { return text.find_first_not_of(kHexDigits) == std::string_view::npos; }

}  // namespace

bool IsHexTagData(std::string_view data) { return data.size() % 2 == 0 && AllHex(data); }

bool IsAccessPasswordText(std::string_view text) { return text.size() == 8 && AllHex(text); }

}  // namespace orvane
