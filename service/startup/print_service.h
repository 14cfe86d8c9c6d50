#pragma once
// Start-up, main loop and ordered stop of the service.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "service/log/service_log.h"
#include "service/runtime/service_runtime.h"
#include "service/runtime/service_timings.h"

namespace kest::service {

struct ServiceEnvironment {
  std::string programFolder;  // holds the ini file and the Logs folder
  std::string storePath;      // the registry store: service identifier, saved printer settings
  std::string pdfRenderer;    // the PDF renderer program of file jobs
  // The installed printers a LOCAL section must name; null asks the print server.
  std::function<std::vector<std::u16string>()> installedPrinters;
  ServiceTimings timings;
  LocalClock clock = LocalNow;
  // When set (a run in the console), every text start-up writes to the error log is also given here.
  std::function<void(const std::u16string&)> echoErrors;
};

// Writes a text to the error log, and gives it to echoErrors when that is set.
void ReportStartUpText(const ServiceEnvironment& environment, const std::u16string& text);

// Reads the configuration and builds the ports and the registration text. A failure is written to
// the error log and gives null.
std::shared_ptr<ServiceRuntime> StartPrintService(const ServiceEnvironment& environment);

// Start-up, then the addressing link on its own thread and the main loop, which flushes the log
// until stopRequested turns true; then the link is stopped, running jobs get a bounded wait and
// the log is flushed a last time. False when start-up failed. onRunning, when given, is called
// once the main loop runs.
bool RunPrintService(const ServiceEnvironment& environment, const std::atomic<bool>& stopRequested,
                     const std::function<void(ServiceRuntime&)>& onRunning = {});

}  // namespace kest::service
