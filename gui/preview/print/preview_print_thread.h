#pragma once
// The preview's print thread: prints the records of one job page by page through its port and
// reports every step. File ports are opened once and written without pauses; a DASCOM port is
// opened through the job; every other port writes each record after a pause.

#include <chrono>
#include <functional>

#include "engine/ports/print_thread_params.h"

namespace orvane {

// Waits between two records; sleeps unless a test measures it.
using PrintPause = std::function<void(std::chrono::milliseconds)>;

// Receives the thread's reports, on the print thread, in this order: Started, then RecordBegin and
// RecordDone for each record printed, then Finished.
class PrintThreadReports {
 public:
  virtual ~PrintThreadReports() = default;
  virtual void Started(int count) = 0;
  virtual void RecordBegin(int index) = 0;
  // printed: the port's Print reported the record printed.
  virtual void RecordDone(int index, const PrintRecordResult& result, bool printed) = 0;
  // failures: the records that did not print; all of them when the port could not be opened.
  virtual void Finished(int total, int failures) = 0;
};

// Runs the job; its messages for the user go to job.notify. Catches everything.
void PrintThread(PrintThreadParams& job, PrintThreadReports& reports, const PrintPause& pause);

}  // namespace orvane
