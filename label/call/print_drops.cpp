/*
 * Collects the drops of a print call, keeps the first one that fails its record, and words a drop
 * as text. Add asks FailsRecord about the reason alone; the kind of drop and its element play no
 * part.
 */
#include "label/call/print_drops.h"

namespace orvane {

namespace {

const char* KindText(DropKind what) {
  switch (what) {
    case DropKind::kTextCut: return "text cut";
    case DropKind::kScriptFailed: return "script failed";
    case DropKind::kStoreRefused: return "store write refused";
    case DropKind::kElementLeftOut: return "element left out";
    case DropKind::kCellsLeftOut: return "grid cells left out";
    case DropKind::kDataCut: return "print data cut";
  }
  // Reached only by a value without a case above, so a new kind needs its own line there to be
  // named.
  return "dropped";
}

const char* ReasonText(DropReason why) {
  switch (why) {
    case DropReason::kElementTextLimit: return "longer than an element takes";
    case DropReason::kRecordTextBudget: return "the record's text budget used up";
    case DropReason::kScriptInstructionLimit: return "script instruction limit";
    case DropReason::kScriptTimeLimit: return "script time limit";
    case DropReason::kScriptMemoryLimit: return "script memory limit";
    case DropReason::kRecordScriptBudget: return "the record's script budget used up";
    case DropReason::kRecordCellBudget: return "the record's grid cell budget used up";
    case DropReason::kStoreCapacity: return "data store full";
    case DropReason::kSymbolRefusesText: return "the symbol cannot hold or encode the text";
    case DropReason::kOutsideCommandRange: return "outside the printer commands' range";
    case DropReason::kUnknownSymbology: return "no builder knows the symbology";
    case DropReason::kPictureTooLarge: return "picture larger than a print call draws";
    case DropReason::kCallPictureBudget: return "the print call's picture budget used up";
    case DropReason::kCallElementBudget: return "the print call's element budget used up";
    case DropReason::kCallCellBudget: return "the print call's grid cell budget used up";
    case DropReason::kCallDataValues: return "more values than a print call reads";
  }
  return "limit";
}

}  // namespace

// Decides which reasons make a drop the report's failure. A script's own limits, a full store or
// text a symbol refuses do not.
bool FailsRecord(DropReason why) {
  switch (why) {
    case DropReason::kRecordTextBudget:
    case DropReason::kRecordScriptBudget:
    case DropReason::kRecordCellBudget:
    case DropReason::kUnknownSymbology:
    case DropReason::kPictureTooLarge:
    case DropReason::kCallPictureBudget:
    case DropReason::kCallElementBudget:
    case DropReason::kCallCellBudget:
    case DropReason::kCallDataValues:
      return true;
    // A new reason lands here and does not fail the record unless it is listed above.
    default:
      return false;
  }
}

void PrintDropReport::Clear() {
  listed.clear();
  total = 0;
  failure.reset();
}

void PrintDropReport::Add(const PrintDrop& drop) {
  // Past the limit drops are still counted: 70 drops give 64 listed and a total of 70.
  if (listed.size() < kMaxListed) listed.push_back(drop);
  ++total;
  // Independent of the list, so a failing drop is kept even when it comes after the 64th. Later
  // failures do not replace it.
  if (!failure && FailsRecord(drop.why)) failure = drop;
}

// Numbers are written as stored, so data cut outside any element in the first record starts with
// "element -1, record 0: print data cut".
std::string DropText(const PrintDrop& drop) {
  return "element " + std::to_string(drop.element) + ", record " + std::to_string(drop.record) + ": " +
         KindText(drop.what) + " (" + ReasonText(drop.why) + ")";
}

}  // namespace orvane
