#pragma once
// GS1 application identifiers of predefined length: their data needs no separator after it.

#include <string_view>

namespace orvane {

// True when the first `length` characters of ai are digits and the first two are 00 to 04,
// 11 to 20, 31 to 36 or 41 (the GS1 predefined-length table); false for a length below 2.
bool IsPredefinedLengthAi(std::string_view ai, int length);
bool IsPredefinedLengthAi(std::string_view ai);

}  // namespace orvane
