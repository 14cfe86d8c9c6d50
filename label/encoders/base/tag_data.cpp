/*
 * Tests for whole bytes written in hexadecimal: 0aFF passes, 0aF and 0x12 do not.
 */
#include "label/encoders/base/tag_data.h"

namespace orvane {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEFabcdef";

}  // namespace

bool IsHexTagData(std::string_view data) {
  return data.size() % 2 == 0 && data.find_first_not_of(kHexDigits) == std::string_view::npos;
}

}  // namespace orvane
