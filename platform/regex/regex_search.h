#pragma once
// Regular-expression search over UTF-16 text with bounded backtracking.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kest::regex {

struct Span {
  size_t position;  // in UTF-16 code units
  size_t length;
};

// Finds the matches of an ECMAScript pattern (\uXXXX escapes, ECMAScript "$" and "\s"), left to right,
// empty matches advancing by one unit. False for an invalid pattern. The engine's match limit
// bounds backtracking: a search that exceeds it ends without further matches instead of running on.
bool FindMatches(std::u16string_view pattern, std::u16string_view subject, bool firstOnly,
                 std::vector<Span>& matches);

}  // namespace kest::regex
