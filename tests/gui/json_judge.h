#pragma once
// Python's own JSON reader as the judge of the JSON texts the GUI writes.

#include <string>
#include <utility>
#include <vector>

namespace gui_test {

struct JsonCase {
  std::string text;      // as written by the code under test
  std::string expected;  // the object it must be, its members in the order they must come
};

// Each text must parse to exactly the expected members, in the expected order and with the
// expected JSON types, and be the compact form of that object (members in name order, no white
// space) ended by one line feed. One line per text that is not; empty when all are.
std::string JudgeJsonTexts(const std::vector<JsonCase>& cases);

}  // namespace gui_test
