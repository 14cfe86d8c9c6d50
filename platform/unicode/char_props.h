#pragma once
// Unicode character properties.

namespace kest::unicode {

// True for marks that join the character before them (non-spacing, spacing and enclosing).
bool IsCombiningMark(char32_t c);

}  // namespace kest::unicode
