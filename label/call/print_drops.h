#pragma once
// The report of what a print call dropped: each element whose text was cut, whose script failed on a
// limit, whose store write was refused or which an encoder left out, and data the call did not read,
// with the reason. It names elements and reasons only, never the data. The first drop that fails its
// record is kept apart: the print call then hands nothing out.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

enum class DropKind : uint8_t {
  kTextCut,         // the element prints the start of its text
  kScriptFailed,    // a label script of the element gave no value
  kStoreRefused,    // a value was not stored in the record's data store
  kElementLeftOut,  // the element prints nothing
  kCellsLeftOut,    // a grid prints its first cells only
  kDataCut,         // the call reads the first values of its print data only
};

enum class DropReason : uint8_t {
  kElementTextLimit,        // the text is longer than an element takes
  kRecordTextBudget,        // the record's texts used up their total
  kScriptInstructionLimit,  // the script's own instruction limit
  kScriptTimeLimit,         // the script's own processor-time limit
  kScriptMemoryLimit,       // the script's memory limit
  kRecordScriptBudget,      // the record's scripts used up their total instructions or time
  kRecordCellBudget,        // the record's grids and panels used up their total cells
  kStoreCapacity,           // the store is full
  kSymbolRefusesText,       // the symbol cannot hold or encode the text
  kOutsideCommandRange,     // the element lies where the printer commands cannot place it
  kUnknownSymbology,        // no symbol builder knows the symbology the element names
  kPictureTooLarge,         // a picture of the element is larger than a print call draws
  kCallPictureBudget,       // the call's pictures used up their total of pixels
  kCallElementBudget,       // the call printed as many elements as it may
  kCallCellBudget,          // the call's grids and panels used up their total cells
  kCallDataValues,          // the data holds more values than a print call reads
};

// Whether a drop of this reason fails its record: a budget cut the record (or the call's data) short,
// or an element the print cannot draw on any record. Such a record is not printed.
bool FailsRecord(DropReason why);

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
  std::optional<PrintDrop> failure;  // the first drop that fails its record

  void Clear();
  void Add(const PrintDrop& drop);
  bool Empty() const { return total == 0; }
};

// "element 3, record 0: text cut (the record's text budget used up)".
std::string DropText(const PrintDrop& drop);

}  // namespace orvane
