#pragma once
// Percent-escaping of bytes for one-line text records: everything but [0-9A-Za-z._-] becomes %XX.

#include <optional>
#include <string>
#include <string_view>

namespace kest::codepage {

std::string PercentEscape(std::string_view bytes);
// Nothing for a '%' without two hexadecimal digits.
std::optional<std::string> PercentUnescape(std::string_view text);

}  // namespace kest::codepage
