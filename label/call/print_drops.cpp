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
  }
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
  }
  return "limit";
}

}  // namespace

bool FailsRecord(DropReason why) {
  return why == DropReason::kRecordTextBudget || why == DropReason::kRecordScriptBudget ||
         why == DropReason::kRecordCellBudget || why == DropReason::kUnknownSymbology;
}

void PrintDropReport::Clear() {
  listed.clear();
  total = 0;
  failure.reset();
}

void PrintDropReport::Add(const PrintDrop& drop) {
  if (listed.size() < kMaxListed) listed.push_back(drop);
  ++total;
  if (!failure && FailsRecord(drop.why)) failure = drop;
}

std::string DropText(const PrintDrop& drop) {
  return "element " + std::to_string(drop.element) + ", record " + std::to_string(drop.record) + ": " +
         KindText(drop.what) + " (" + ReasonText(drop.why) + ")";
}

}  // namespace orvane
