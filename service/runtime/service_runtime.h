#pragma once
// Everything one run of the service shares between its threads: built by start-up, read-only
// afterwards apart from the stop flag, the log and the job queue. Job threads hold it by shared
// pointer, so nothing they use is torn down while they run.

#include <atomic>
#include <memory>
#include <string>

#include "service/config/service_config.h"
#include "service/log/service_log.h"
#include "service/ports/port_map.h"
#include "service/runtime/job_queue.h"
#include "service/runtime/service_timings.h"
#include "service/upload/data_service_settings.h"

namespace kest::service {

struct ServiceRuntime {
  explicit ServiceRuntime(std::string programFolder, const LocalClock& clock = LocalNow)
      : log(std::move(programFolder), kDefaultLogLevel, clock) {}

  ServiceConfig config;
  DataServiceSettings dataService;
  CPrintParamsMap ports;
  std::string registrationText;
  std::string pdfRenderer;  // the PDF renderer program of file jobs
  ServiceTimings timings;
  ServiceLog log;
  JobQueue jobs{kDefaultJobThreads, kMaxWaitingJobs, "KestJob"};  // limits set by start-up
  std::atomic<bool> stopping{false};
};

}  // namespace kest::service
