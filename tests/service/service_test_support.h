#pragma once
// Folders and settings for service tests: a program folder with an ini file, a fixed clock and
// short intervals.

#include <string>

#include "service/startup/print_service.h"
#include "tests/support/temp_dir.h"

namespace service_test {

inline kest::clock::LocalTime FixedTime() { return {2026, 4, 17, 10, 20, 30}; }

inline kest::service::ServiceTimings ShortTimings() {
  kest::service::ServiceTimings timings;
  timings.heartbeat = std::chrono::milliseconds(300);
  timings.reconnect = std::chrono::milliseconds(200);
  timings.linkWaitStep = std::chrono::milliseconds(20);
  timings.connectLimit = std::chrono::milliseconds(2000);
  timings.sendLimit = std::chrono::milliseconds(2000);
  timings.receiveLimit = std::chrono::milliseconds(1000);
  timings.flushInterval = std::chrono::milliseconds(100);
  timings.stopPoll = std::chrono::milliseconds(10);
  timings.jobStopWait = std::chrono::milliseconds(5000);
  return timings;
}

// A service environment over the folder: its ini file, its own store, no installed printers
// unless given.
inline kest::service::ServiceEnvironment EnvironmentIn(const kest::test::TempDir& dir,
                                                        std::vector<std::u16string> printers = {}) {
  kest::service::ServiceEnvironment environment;
  environment.programFolder = dir.path();
  environment.storePath = dir.File("KestPrintService.reg");
  environment.pdfRenderer = KEST_PDF_RENDERER;
  environment.installedPrinters = [printers] { return printers; };
  environment.timings = ShortTimings();
  environment.clock = FixedTime;
  return environment;
}

inline std::string WriteIni(const kest::test::TempDir& dir, const std::string& text) {
  return dir.Write("KestLanPrintService.ini", text);
}

}  // namespace service_test
