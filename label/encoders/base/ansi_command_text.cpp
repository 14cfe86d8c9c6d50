/*
 * Converts command text to ANSI bytes and separately tests UTF-16 text for control characters;
 * neither function calls the other.
 */
#include "label/encoders/base/ansi_command_text.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "common/text/text_convert.h"

namespace orvane {

std::string ToAnsi(std::u16string_view text) {
  if (text.empty() || text.size() > size_t{INT_MAX}) return {};
  std::vector<char> ansi;
  // A failed conversion gives the same empty string as empty text.
  if (!WideToAnsiBuffer(text.data(), static_cast<int>(text.size()), ansi)) return {};
  return std::string(ansi.begin(), ansi.end());
}

bool HoldsControlCharacter(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
}

}  // namespace orvane
