#pragma once
// The program's command line: "/install", "/uninstall", "/run", or no argument (run as the
// systemd unit's main process).

#include <atomic>
#include <string>
#include <vector>

#include "service/startup/print_service.h"

namespace kest::service {

struct ProgramEnvironment {
  std::string systemRoot = "/";  // where the unit folder lives
  std::string programPath;       // the program file the unit starts
  ServiceEnvironment service;    // program folder, store and timings of a run
};

// arguments exclude the program name; only the first is looked at, without regard to case.
// Runs until stopRequested turns true (SIGTERM and SIGINT set it). 0, except for a "/run" that
// could not start: its reasons go to the standard error too (unless the environment's
// echoErrors takes them), and the result is 1.
int ServiceProgramMain(const std::vector<std::string>& arguments, const ProgramEnvironment& environment,
                       std::atomic<bool>& stopRequested);

}  // namespace kest::service
