#include "label/call/print_call.h"

#include <algorithm>
#include <atomic>

namespace orvane {

namespace {

std::atomic<uint64_t> g_scriptInstructions{PrintCallLimits{}.scriptInstructions};
std::atomic<uint32_t> g_scriptCpuMilliseconds{PrintCallLimits{}.scriptCpuMilliseconds};
std::atomic<size_t> g_textUnits{PrintCallLimits{}.textUnits};
std::atomic<size_t> g_gridCells{PrintCallLimits{}.gridCells};

thread_local PrintCall* t_current = nullptr;

}  // namespace

PrintCallLimits DefaultPrintCallLimits() {
  return PrintCallLimits{g_scriptInstructions, g_scriptCpuMilliseconds, g_textUnits, g_gridCells};
}

void SetDefaultPrintCallLimits(const PrintCallLimits& limits) {
  g_scriptInstructions = limits.scriptInstructions;
  g_scriptCpuMilliseconds = limits.scriptCpuMilliseconds;
  g_textUnits = limits.textUnits;
  g_gridCells = limits.gridCells;
}

PrintCall::PrintCall(PrintDropReport& report, const PrintCallLimits& limits)
    : report_(report),
      limits_(limits),
      scriptInstructionsLeft_(limits.scriptInstructions),
      scriptCpuNanosecondsLeft_(int64_t{limits.scriptCpuMilliseconds} * 1'000'000),
      textUnitsLeft_(limits.textUnits),
      gridCellsLeft_(limits.gridCells) {}

void PrintCall::BeginRecord() {
  ++record_;
  scriptInstructionsLeft_ = limits_.scriptInstructions;
  scriptCpuNanosecondsLeft_ = int64_t{limits_.scriptCpuMilliseconds} * 1'000'000;
  textUnitsLeft_ = limits_.textUnits;
  gridCellsLeft_ = limits_.gridCells;
}

PrintCallScope::PrintCallScope(PrintDropReport& report, const PrintCallLimits& limits) {
  if (PrintCall::Current() != nullptr) return;
  report.Clear();
  call_.emplace(report, limits);
  PrintCall::SetCurrent(&*call_);
}

PrintCallScope::~PrintCallScope() {
  if (call_) PrintCall::SetCurrent(nullptr);
}

void PrintCall::SetCurrent(PrintCall* call) { t_current = call; }

PrintCall::ElementScope::ElementScope(int32_t index) {
  if (t_current == nullptr) return;
  previous_ = t_current->element_;
  t_current->element_ = index;
}

PrintCall::ElementScope::~ElementScope() {
  if (t_current != nullptr) t_current->element_ = previous_;
}

PrintCall* PrintCall::Current() { return t_current; }

void PrintCall::Report(DropKind what, DropReason why) { report_.Add(PrintDrop{element_, record_, what, why}); }

void PrintCall::ChargeScript(uint64_t instructions, int64_t cpuNanoseconds) {
  scriptInstructionsLeft_ -= std::min(instructions, scriptInstructionsLeft_);
  scriptCpuNanosecondsLeft_ -= std::clamp<int64_t>(cpuNanoseconds, 0, scriptCpuNanosecondsLeft_);
}

void PrintCall::ChargeText(size_t units) { textUnitsLeft_ -= std::min(units, textUnitsLeft_); }

bool PrintCall::TakeGridCells(size_t cells) {
  if (cells > gridCellsLeft_) return false;
  gridCellsLeft_ -= cells;
  return true;
}

bool TakeGridCells(size_t cells) {
  PrintCall* call = PrintCall::Current();
  if (call == nullptr || call->TakeGridCells(cells)) return true;
  call->Report(DropKind::kCellsLeftOut, DropReason::kRecordCellBudget);
  return false;
}

void ReportDrop(DropKind what, DropReason why) {
  if (PrintCall* call = PrintCall::Current()) call->Report(what, why);
}

}  // namespace orvane
