/*
 * Keeps the budgets of one print call in an object of the calling thread and turns work that does
 * not fit into drop reports. PrintCallScope publishes the outermost call in t_current; the free
 * functions look it up there and let work pass when it is null. BeginRecord refills the record
 * budgets, while the call's element and cell budgets are never refilled. The Charge methods
 * subtract work already done and stop at zero; the Take methods ask beforehand and subtract
 * nothing when they refuse.
 */
#include "label/call/print_call.h"

#include <algorithm>
#include <atomic>

namespace orvane {

namespace {

// Each default is atomic by itself, not the set: a call opened while another thread sets new
// defaults may combine old and new values.
std::atomic<uint64_t> g_scriptInstructions{PrintCallLimits{}.scriptInstructions};
std::atomic<uint32_t> g_scriptCpuMilliseconds{PrintCallLimits{}.scriptCpuMilliseconds};
std::atomic<size_t> g_textUnits{PrintCallLimits{}.textUnits};
std::atomic<size_t> g_gridCells{PrintCallLimits{}.gridCells};
std::atomic<int64_t> g_bitmapPixels{PrintCallLimits{}.bitmapPixels};
std::atomic<int64_t> g_allBitmapPixels{PrintCallLimits{}.allBitmapPixels};
std::atomic<size_t> g_elementPrints{PrintCallLimits{}.elementPrints};
std::atomic<size_t> g_callGridCells{PrintCallLimits{}.callGridCells};
std::atomic<size_t> g_dataValues{PrintCallLimits{}.dataValues};

// Not owned: it points into the call_ of the scope that opened the call, so that scope has to stay
// alive while the pointer is set.
thread_local PrintCall* t_current = nullptr;

}  // namespace

PrintCallLimits DefaultPrintCallLimits() {
  return PrintCallLimits{g_scriptInstructions, g_scriptCpuMilliseconds, g_textUnits,
                         g_gridCells,           g_bitmapPixels,          g_allBitmapPixels,
                         g_elementPrints,       g_callGridCells,         g_dataValues};
}

void SetDefaultPrintCallLimits(const PrintCallLimits& limits) {
  g_scriptInstructions = limits.scriptInstructions;
  g_scriptCpuMilliseconds = limits.scriptCpuMilliseconds;
  g_textUnits = limits.textUnits;
  g_gridCells = limits.gridCells;
  g_bitmapPixels = limits.bitmapPixels;
  g_allBitmapPixels = limits.allBitmapPixels;
  g_elementPrints = limits.elementPrints;
  g_callGridCells = limits.callGridCells;
  g_dataValues = limits.dataValues;
}

// The milliseconds are widened before the multiplication: 400 become 400,000,000 ns, but 5,000
// would already overflow 32 bits.
PrintCall::PrintCall(PrintDropReport& report, const PrintCallLimits& limits)
    : report_(report),
      limits_(limits),
      scriptInstructionsLeft_(limits.scriptInstructions),
      scriptCpuNanosecondsLeft_(int64_t{limits.scriptCpuMilliseconds} * 1'000'000),
      textUnitsLeft_(limits.textUnits),
      gridCellsLeft_(limits.gridCells),
      pictures_({limits.bitmapPixels, limits.allBitmapPixels}),
      elementPrintsLeft_(limits.elementPrints),
      callGridCellsLeft_(limits.callGridCells) {}

// record_ starts at -1, so the first call of this makes it 0.
void PrintCall::BeginRecord() {
  ++record_;
  scriptInstructionsLeft_ = limits_.scriptInstructions;
  scriptCpuNanosecondsLeft_ = int64_t{limits_.scriptCpuMilliseconds} * 1'000'000;
  textUnitsLeft_ = limits_.textUnits;
  gridCellsLeft_ = limits_.gridCells;
}

PrintCallScope::PrintCallScope(PrintDropReport& report, const PrintCallLimits& limits) {
  // A nested scope leaves call_ empty: its report is not cleared, its limits are ignored, and its
  // drops go to the outer report.
  if (PrintCall::Current() != nullptr) return;
  report.Clear();
  call_.emplace(report, limits);
  PrintCall::SetCurrent(&*call_);
}

PrintCallScope::~PrintCallScope() {
  // An empty call_ marks a nested scope, which must leave the outer call current. The pointer is
  // reset before call_ itself is destroyed.
  if (call_) PrintCall::SetCurrent(nullptr);
}

void PrintCall::SetCurrent(PrintCall* call) { t_current = call; }

PrintCall::ElementScope::ElementScope(int32_t index) {
  if (t_current == nullptr) return;
  previous_ = t_current->element_;
  t_current->element_ = index;
  // Snapshot of the thread's refusals, so that the destructor sees only a change made during this
  // scope.
  refusedBefore_ = kest::gfx::RefusedBitmapsOfThread();
}

PrintCall::ElementScope::~ElementScope() {
  if (t_current == nullptr) return;
  const kest::gfx::RefusedBitmaps refused = kest::gfx::RefusedBitmapsOfThread();
  // At most one picture drop per scope, with too large taking precedence. It is reported before
  // element_ is restored, since Report stamps the drop with the current element.
  if (refused.tooLarge != refusedBefore_.tooLarge)
    t_current->Report(DropKind::kElementLeftOut, DropReason::kPictureTooLarge);
  else if (refused.overTotal != refusedBefore_.overTotal)
    t_current->Report(DropKind::kElementLeftOut, DropReason::kCallPictureBudget);
  t_current->element_ = previous_;
}

PrintCall* PrintCall::Current() { return t_current; }

void PrintCall::Report(DropKind what, DropReason why) { report_.Add(PrintDrop{element_, record_, what, why}); }

void PrintCall::ChargeScript(uint64_t instructions, int64_t cpuNanoseconds) {
  // Unsigned, so the charge is capped at what is left: 150 used with 100 left gives 0 instead of
  // wrapping to a huge budget.
  scriptInstructionsLeft_ -= std::min(instructions, scriptInstructionsLeft_);
  // The lower bound of 0 keeps a negative time from adding to the budget.
  scriptCpuNanosecondsLeft_ -= std::clamp<int64_t>(cpuNanoseconds, 0, scriptCpuNanosecondsLeft_);
}

void PrintCall::ChargeText(size_t units) { textUnitsLeft_ -= std::min(units, textUnitsLeft_); }

bool PrintCall::TakeGridCells(size_t cells) {
  // A refusal leaves the rest available: with 5 left, a request for 8 fails and a later one for 5
  // succeeds.
  if (cells > gridCellsLeft_) return false;
  gridCellsLeft_ -= cells;
  return true;
}

bool PrintCall::TakeElementPrint() {
  if (elementPrintsLeft_ > 0) {
    --elementPrintsLeft_;
    return true;
  }
  // The flag limits this to one report per call, carrying the element and record current at the
  // first refusal.
  if (!elementPrintsRefused_) Report(DropKind::kElementLeftOut, DropReason::kCallElementBudget);
  elementPrintsRefused_ = true;
  return false;
}

bool TakeElementPrint() {
  PrintCall* call = PrintCall::Current();
  return call == nullptr || call->TakeElementPrint();
}

void PrintCall::ReportDataCut() {
  if (!dataCutReported_) Report(DropKind::kDataCut, DropReason::kCallDataValues);
  dataCutReported_ = true;
}

void ReportDataCut() {
  if (PrintCall* call = PrintCall::Current()) call->ReportDataCut();
}

size_t PrintDataValueLimit() {
  const PrintCall* call = PrintCall::Current();
  // An open call answers from its own copy of the limits, so new defaults do not change it midway.
  return call != nullptr ? call->DataValues() : g_dataValues.load();
}

bool PrintCall::TakeCallGridCells(size_t cells) {
  if (cells > callGridCellsLeft_) return false;
  callGridCellsLeft_ -= cells;
  return true;
}

bool TakeGridCells(size_t cells) {
  PrintCall* call = PrintCall::Current();
  if (call == nullptr) return true;
  // The record's budget is asked first, and cells it gave stay taken if the call's budget then
  // refuses. With the default limits, four records using 20,000 cells each empty the call's
  // 80,000, and the fifth is refused below.
  if (!call->TakeGridCells(cells)) {
    call->Report(DropKind::kCellsLeftOut, DropReason::kRecordCellBudget);
    return false;
  }
  if (!call->TakeCallGridCells(cells)) {
    call->Report(DropKind::kCellsLeftOut, DropReason::kCallCellBudget);
    return false;
  }
  return true;
}

void ReportDrop(DropKind what, DropReason why) {
  if (PrintCall* call = PrintCall::Current()) call->Report(what, why);
}

}  // namespace orvane
