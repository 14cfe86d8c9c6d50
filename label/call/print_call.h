#pragma once
// One print call: what the label scripts, bound texts and grid cells of its current record may still
// spend, what its pictures and elements may spend and how much of its data it reads, and the report
// of what it dropped. Every record starts with the whole record budgets. A print operation opens the
// call for its thread (PrintCallScope); binding, scripts, the data store, the encoders and every
// bitmap made on the thread reach it through PrintCall::Current() or the thread's bitmap allowance,
// which are absent outside a print call: nothing is then charged or reported.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "label/call/print_drops.h"
#include "platform/gfx/bitmap_allowance.h"

namespace orvane {

// What each record of a print call may spend across its elements, and the call across its records; a
// process-wide setting. A record that a budget cuts fails (PrintDropReport::failure).
struct PrintCallLimits {
  // Instructions of all label scripts, with the work charged for library calls.
  uint64_t scriptInstructions = 40'000'000;
  // Processor time of all label scripts, in milliseconds.
  uint32_t scriptCpuMilliseconds = 400;
  // UTF-16 units of all texts bound into text elements.
  size_t textUnits = 65'536;
  // Grid cells drawn (row cells of data grids and nutrition panels, cells of text, barcode and
  // 2D-symbol grids): about a second of cells, far more than a label shows.
  size_t gridCells = 20'000;
  // The whole call: pixels of the largest bitmap it makes (the sheet, a cell, an element's picture, a
  // decoded picture): 4,096 x 4,096, more than an A4 page at 400 dpi or a 6 x 4 inch label at 600 dpi.
  int64_t bitmapPixels = int64_t{1} << 24;
  // Pixels of all bitmaps the call makes together: eight of the largest.
  int64_t allBitmapPixels = int64_t{1} << 27;
  // Elements bound and printed, over all records of the call.
  size_t elementPrints = 16'384;
  // Grid cells drawn over all records of the call: four records' worth, about a second.
  size_t callGridCells = 80'000;
  // Values of the print data the call reads (each object, array, string, number, true, false, null).
  size_t dataValues = 131'072;
};

PrintCallLimits DefaultPrintCallLimits();
void SetDefaultPrintCallLimits(const PrintCallLimits& limits);

class PrintCall {
 public:
  // The element being bound or printed, for the drops reported meanwhile; nothing outside a call.
  class ElementScope {
   public:
    explicit ElementScope(int32_t index);
    ~ElementScope();
    ElementScope(const ElementScope&) = delete;
    ElementScope& operator=(const ElementScope&) = delete;

   private:
    int32_t previous_ = -1;
    kest::gfx::RefusedBitmaps refusedBefore_;  // a picture refused meanwhile is reported for the element
  };

  PrintCall(PrintDropReport& report, const PrintCallLimits& limits);
  PrintCall(const PrintCall&) = delete;
  PrintCall& operator=(const PrintCall&) = delete;

  // The open call of this thread, or null.
  static PrintCall* Current();

  // The next record of the call begins (records count from 0), with the whole budgets.
  void BeginRecord();
  void Report(DropKind what, DropReason why);

  uint64_t ScriptInstructionsLeft() const { return scriptInstructionsLeft_; }
  int64_t ScriptCpuNanosecondsLeft() const { return scriptCpuNanosecondsLeft_; }
  // What one script used; the call's budget shrinks by it (not below 0).
  void ChargeScript(uint64_t instructions, int64_t cpuNanoseconds);

  size_t TextUnitsLeft() const { return textUnitsLeft_; }
  void ChargeText(size_t units);

  // Takes `cells` grid cells from the record's budget: false, taking none, when fewer are left.
  bool TakeGridCells(size_t cells);
  // The same from the budget of the whole call.
  bool TakeCallGridCells(size_t cells);
  // Takes one element from the call's budget of elements to bind and print: false when none is left.
  // The first element refused is reported; the call binds and prints nothing after it.
  bool TakeElementPrint();
  size_t DataValues() const { return limits_.dataValues; }
  // The call read only the first values of its data: reported once however often the data is read.
  void ReportDataCut();

 private:
  PrintDropReport& report_;
  PrintCallLimits limits_;
  uint64_t scriptInstructionsLeft_;
  int64_t scriptCpuNanosecondsLeft_;
  size_t textUnitsLeft_;
  size_t gridCellsLeft_;
  kest::gfx::BitmapAllowanceScope pictures_;
  size_t elementPrintsLeft_;
  size_t callGridCellsLeft_;
  bool elementPrintsRefused_ = false;
  bool dataCutReported_ = false;
  int32_t element_ = -1;
  int32_t record_ = -1;

  friend class PrintCallScope;
  static void SetCurrent(PrintCall* call);
};

// Opens a call on this thread that reports into `report` (cleared first), unless a call is open
// already: a print operation that runs another stays one call.
class PrintCallScope {
 public:
  explicit PrintCallScope(PrintDropReport& report, const PrintCallLimits& limits = DefaultPrintCallLimits());
  ~PrintCallScope();
  PrintCallScope(const PrintCallScope&) = delete;
  PrintCallScope& operator=(const PrintCallScope&) = delete;

 private:
  std::optional<PrintCall> call_;
};

// Reports a drop to this thread's open call, if any.
void ReportDrop(DropKind what, DropReason why);

// PrintCall::TakeGridCells and TakeCallGridCells of this thread's open call; true outside a call. A
// false result is reported: the element's further cells are left out.
bool TakeGridCells(size_t cells);

// PrintCall::TakeElementPrint of this thread's open call; true outside a call.
bool TakeElementPrint();

// The values of print data this thread's open call reads; the default limit outside a call.
size_t PrintDataValueLimit();
// PrintCall::ReportDataCut of this thread's open call, if any.
void ReportDataCut();

}  // namespace orvane
