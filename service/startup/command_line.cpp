#include "service/startup/command_line.h"

#include <cstdio>
#include <string>

#include "platform/codepage/codepage.h"
#include "platform/codepage/compare.h"
#include "platform/servicectl/ready_notice.h"
#include "platform/servicectl/stop_signals.h"
#include "platform/servicectl/systemd_unit.h"

namespace kest::service {

namespace {

bool Is(const std::string& argument, const char16_t* command) {
  return kest::codepage::EqualsIgnoringCase(kest::codepage::Utf8ToUtf16(argument), command);
}

void Install(const ProgramEnvironment& environment) {
  using kest::servicectl::InstallResult;
  const std::string name = kest::codepage::Utf16ToUtf8(kServiceName);
  switch (kest::servicectl::InstallService(environment.systemRoot, name, environment.programPath)) {
    case InstallResult::kNoManager:
      WriteErrorLog(environment.service.programFolder, u"Couldn't open service manager\r\n", environment.service.clock);
      break;
    case InstallResult::kCreateFailed:
      WriteErrorLog(environment.service.programFolder, u"Couldn't create service\r\n", environment.service.clock);
      break;
    case InstallResult::kInstalled:
    case InstallResult::kAlreadyInstalled:
      break;
  }
}

void Uninstall(const ProgramEnvironment& environment) {
  using kest::servicectl::UninstallResult;
  const std::string name = kest::codepage::Utf16ToUtf8(kServiceName);
  const char16_t* text = nullptr;
  switch (kest::servicectl::UninstallService(environment.systemRoot, name)) {
    case UninstallResult::kNoManager:
      text = u"Couldn't open service manager\r\n";
      break;
    case UninstallResult::kOpenFailed:
      text = u"Couldn't open service\r\n";
      break;
    case UninstallResult::kDeleteFailed:
      text = u"Service could not be deleted\r\n";
      break;
    case UninstallResult::kRemoved:
    case UninstallResult::kNotInstalled:
      break;
  }
  if (text != nullptr) WriteErrorLog(environment.service.programFolder, text, environment.service.clock);
}

// A start-up text on the console, with plain line ends.
void WriteToStandardError(const std::u16string& text) {
  std::string line = kest::codepage::Utf16ToUtf8(text);
  std::erase(line, '\r');
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

// False when the service could not start. Once it runs, a service manager that started it hears so.
bool Run(const ServiceEnvironment& environment, std::atomic<bool>& stopRequested, const char16_t* signalError) {
  if (!kest::servicectl::InstallStopSignals(stopRequested)) {
    ReportStartUpText(environment, signalError);
    return false;
  }
  return RunPrintService(environment, stopRequested, [](ServiceRuntime&) { kest::servicectl::NotifyReady(); });
}

}  // namespace

int ServiceProgramMain(const std::vector<std::string>& arguments, const ProgramEnvironment& environment,
                       std::atomic<bool>& stopRequested) {
  if (arguments.empty()) {
    Run(environment.service, stopRequested, u"Register Service Main Function Error!\r\n");
  } else if (Is(arguments[0], u"/install")) {
    Install(environment);
  } else if (Is(arguments[0], u"/uninstall")) {
    Uninstall(environment);
  } else if (Is(arguments[0], u"/run")) {
    // In the console the reason of a failed start is shown there too, and the exit status says so.
    ServiceEnvironment console = environment.service;
    if (!console.echoErrors) console.echoErrors = WriteToStandardError;
    if (!Run(console, stopRequested, u"错误: 无法安装停止信号处理\r\n")) return 1;
  }
  return 0;
}

}  // namespace kest::service
