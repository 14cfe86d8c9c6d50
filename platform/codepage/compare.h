#pragma once
// Comparison of UTF-16 names without regard to case (Unicode simple case folding), as Windows
// compares registry and profile names.

#include <string_view>

namespace kest::codepage {

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace kest::codepage
