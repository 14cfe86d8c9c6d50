#pragma once
// Small labels of every element kind with a record that binds them: starting points for the
// print-path fuzz target, which reaches the kinds' own fields from here.

#include <string>
#include <vector>

#include "tests/support/hostile_labels.h"

namespace kest::test {

// One 80 x 50 mm ZPL label per element kind, and one label holding them all; the records bind
// "t", "code", "qr", "rows" and "facts".
std::vector<HostileCase> ElementKindCases();

}  // namespace kest::test
