// KestLanPrintService: the print service program.

#include <atomic>
#include <string>
#include <vector>

#include "platform/fs/program_folder.h"
#include "platform/registry/registry_store.h"
#include "service/startup/command_line.h"

int main(int argc, char** argv) {
  static std::atomic<bool> stopRequested{false};
  kest::service::ProgramEnvironment environment;
  environment.service.programFolder = kest::fs::ProgramFolder();
  environment.programPath = kest::fs::ProgramPath();
  environment.service.storePath = kest::registry::SystemStorePath();
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return kest::service::ServiceProgramMain(arguments, environment, stopRequested);
}
