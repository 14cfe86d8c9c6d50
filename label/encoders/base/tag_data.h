#pragma once
// Checks of the tag data and password texts that go into tag write and lock commands.

#include <string_view>

namespace orvane {

// An even count of hexadecimal digits, the empty text included.
bool IsHexTagData(std::string_view data);

}  // namespace orvane
