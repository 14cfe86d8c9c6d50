#pragma once
// The report of what a print call dropped: each element whose text was cut, whose script failed on a
// limit, whose store write was refused or which an encoder left out, with the reason. It names
// elements and reasons only, never the data.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

enum class DropKind : uint8_t {
  kTextCut,         // the element prints the start of its text
  kScriptFailed,    // a label script of the element gave no value
  kStoreRefused,    // a value was not stored in the record's data store
  kElementLeftOut,  // the element prints nothing
  kCellsLeftOut,    // a grid prints its first cells only
};

enum class DropReason : uint8_t {
  kElementTextLimit,        // the text is longer than an element takes
  kCallTextBudget,          // the call's texts used up their total
  kScriptInstructionLimit,  // the script's own instruction limit
  kScriptTimeLimit,         // the script's own processor-time limit
  kScriptMemoryLimit,       // the script's memory limit
  kCallScriptBudget,        // the call's scripts used up their total instructions or time
  kCallCellBudget,          // the call's grids used up their total cells
  kStoreCapacity,           // the store is full
  kSymbolRefusesText,       // the symbol cannot hold or encode the text
  kOutsideCommandRange,     // the element lies where the printer commands cannot place it
};

struct PrintDrop {
  int32_t element = -1;  // index among the template's elements; -1 outside any element
  int32_t record = -1;   // record of the call, from 0; -1 before the first
  DropKind what = DropKind::kElementLeftOut;
  DropReason why = DropReason::kElementTextLimit;
  bool operator==(const PrintDrop&) const = default;
};

struct PrintDropReport {
  // Only the first drops are listed; total counts every one.
  static constexpr size_t kMaxListed = 64;
  std::vector<PrintDrop> listed;
  size_t total = 0;

  void Clear();
  void Add(const PrintDrop& drop);
  bool Empty() const { return total == 0; }
};

// "element 3, record 0: text cut (print call text budget used up)".
std::string DropText(const PrintDrop& drop);

}  // namespace orvane
