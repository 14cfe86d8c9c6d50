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

// The same label with count text elements, all bound to "t" through that script.
std::vector<uint8_t> ManyScriptedTextsLabel(int count, const std::string& script);

// A 40 x 60 mm label with one data grid at the top: rows of 3 mm following the member "rows", one
// column showing their "name".
std::vector<uint8_t> DataGridLabel();
// The same grid with `columns` columns showing "name", on a sheet of `labels` labels one below another.
std::vector<uint8_t> DataGridSheet(int columns, int labels);

// Whole print calls too large for any one element's limits: a template of about 1 MB with 2,000
// elements whose scripts never end, 2,000 elements bound to texts of 16,000 characters from a record
// of 16 MB, a data grid of 100,000 rows, and the 2,000 texts again, each shrunk to fit its box.
inline constexpr int kBudgetCaseElements = 2000;
inline constexpr int kBudgetCaseMembers = 1000;
inline constexpr int kBudgetCaseGridRows = 100'000;
std::vector<HostileCase> CallBudgetCases();

// Print calls that once held hundreds of megabytes or took seconds for a small template or a large
// record: a box drawn across a label widened by a 20 m margin, a dashed line 700 m long on a sheet of
// 100,000 labels and on a label without a length, a 16 MB record of zeros, one text record with a
// 100,000-character text listed 2,000 times, a text spaced out line by line whose 16,000 characters
// draw nothing but the last four, 20 labels of a grid of 400 rows and 50 columns, 20,000 dashed lines,
// and a 1-bit picture of 5,500 x 5,500 pixels. Each label but the grids' also holds a text bound to
// "t", which the record sets to (or ends with) "kept".
std::vector<HostileCase> MemoryCases();
inline constexpr int kMemoryCaseLines = 20'000;

}  // namespace kest::test
