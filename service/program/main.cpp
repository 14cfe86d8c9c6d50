// KestLanPrintService: the print service program.

#include <atomic>
#include <string>
#include <vector>

#include "engine/rfid/baobi_addin.h"
#include "platform/fs/program_folder.h"
#include "platform/registry/registry_store.h"
#include "service/config/service_config.h"
#include "service/startup/command_line.h"

int main(int argc, char** argv) {
  orvane::LoadBaoBiAddin();  // once, before anything else; its ports report when it is missing
  static std::atomic<bool> stopRequested{false};
  kest::service::ProgramEnvironment environment;
  environment.service.programFolder = kest::fs::ProgramFolder();
  environment.programPath = kest::fs::ProgramPath();
  environment.service.storePath = kest::registry::SystemStorePath();
  environment.service.pdfRenderer =
      environment.service.programFolder + "/" + kest::service::kPdfRendererProgram;
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return kest::service::ServiceProgramMain(arguments, environment, stopRequested);
}
