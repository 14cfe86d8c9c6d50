#pragma once
// Templates and records that once held a print call for long or took unbounded memory: label
// scripts that store, repeat or join large strings, and bound texts of millions of characters.
// The bounded-cost benchmark runs them and the print-path fuzz target starts from them.

#include <string>
#include <vector>

#include "tests/support/lfx_builder.h"

namespace kest::test {

struct HostileCase {
  std::string name;
  std::vector<uint8_t> label;  // LFX template bytes
  std::string record;          // JSON print record
};

// A 60 x 40 mm ZPL label with one text element bound to the member "t" through a text format
// rule carrying script (Lua source; empty: no script).
std::vector<uint8_t> ScriptedTextLabel(const std::string& script);

std::vector<HostileCase> HostileCases();

}  // namespace kest::test
