/*
 * Converts UTF-16 text to ANSI bytes and, for line data, rejects the result if it holds a control
 * byte.
 */
#include "label/encoders/ansi_command_text.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "common/text/text_convert.h"

namespace orvane {

std::string ToAnsi(std::u16string_view text) {
  // The converter takes its length as an int, so longer text is turned away before the cast.
  if (text.empty() || text.size() > size_t{INT_MAX}) return {};
  std::vector<char> ansi;
  if (!WideToAnsiBuffer(text.data(), static_cast<int>(text.size()), ansi)) return {};
  return std::string(ansi.begin(), ansi.end());
}

bool ToAnsiLineData(std::u16string_view text, std::string& out) {
  out = ToAnsi(text);
  const bool control = std::any_of(out.begin(), out.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes
    // without this cast.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
  if (control) out.clear();
  return !control;
}

}  // namespace orvane
