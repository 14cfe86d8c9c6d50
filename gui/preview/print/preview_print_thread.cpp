/*
 * Runs one print job on the calling thread. PrintThread brackets the job with its first and last
 * report, PrintThroughPort opens and closes the port as its kind requires, and RecordPrinter walks
 * the records and counts those that printed. That count is the shared result from which the
 * failures are worked out.
 */
#include "gui/preview/print/preview_print_thread.h"

#include <string>

namespace orvane {
namespace {

constexpr char16_t kImageOutputRefused[] = u"输出参数不正确！";
constexpr char16_t kPdfNotCreated[] = u"创建PDF失败！";
constexpr char16_t kPdfNotFinished[] = u"生成PDF失败！";
constexpr char16_t kPrinterNotOpened[] = u"无法打开打印机！";

class RecordPrinter {
 public:
  RecordPrinter(PrintThreadParams& job, PrintThreadReports& reports, const PrintPause& pause)
      : job_(job), reports_(reports), pause_(pause) {}

  // Every record in order, with the job's pause before each but the first when paced.
  void PrintAll(bool paced) {
    bool first = true;
    for (const PrintThreadRecord& record : job_.records) {
      // The pause falls between records, so three records wait twice.
      if (paced && !first && pause_) pause_(std::chrono::milliseconds(job_.pauseMs));
      first = false;
      Print(record);
    }
  }

  int printed() const { return printed_; }

 private:
  void Print(const PrintThreadRecord& record) {
    reports_.RecordBegin(record.index);
    PrintRecordResult result;
    result.primaryKey = job_.primaryKey;
    const bool printed = job_.PrintRecord(record.printData.data(), static_cast<int32_t>(record.printData.size()),
                                          record.count, result) != 0;
    // Counted before the report, so a report that throws does not turn a printed record into a
    // failure.
    if (printed) ++printed_;
    reports_.RecordDone(record.index, result, printed);
  }

  PrintThreadParams& job_;
  PrintThreadReports& reports_;
  const PrintPause& pause_;
  int printed_ = 0;
};

void Tell(const PrintThreadParams& job, const char16_t* text) {
  if (job.notify) job.notify(text);
}

void PrintThroughPort(PrintThreadParams& job, RecordPrinter& printer) {
  // A job without a port gets -1, so the comparisons below never touch a null port.
  const int32_t kind = job.port ? job.port->kind : -1;
  if (kind == kPortPdfFile || kind == kPortImageFile) {
    // Open and Close return 0 for success, while OpenPort below returns 0 for failure.
    if (job.port->Open(job.context) != 0) {
      Tell(job, kind == kPortImageFile ? kImageOutputRefused : kPdfNotCreated);
      return;
    }
    printer.PrintAll(false);
    if (job.port->Close(job.context) != 0) Tell(job, kPdfNotFinished);
  } else if (kind == kPortDascom) {
    if (job.OpenPort() == 0) {
      Tell(job, kPrinterNotOpened);
      return;
    }
    printer.PrintAll(true);
    job.ClosePort();
  } else {
    printer.PrintAll(true);
  }
}

}  // namespace

void PrintThread(PrintThreadParams& job, PrintThreadReports& reports, const PrintPause& pause) {
  const int total = static_cast<int>(job.records.size());
  RecordPrinter printer(job, reports, pause);
  try {
    reports.Started(total);
    if (total > 0) PrintThroughPort(job, printer);
  } catch (...) {
  }
  // A separate try block lets the final report go out even when the run above threw. If 2 of 5
  // records had printed by then, it reports 3 failures.
  try {
    reports.Finished(total, total - printer.printed());
  } catch (...) {
  }
}

}  // namespace orvane
