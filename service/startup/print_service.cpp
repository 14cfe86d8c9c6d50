#include "service/startup/print_service.h"

#include <set>
#include <thread>

#include "common/devices/device_lists.h"
#include "common/ini/shared_config_path.h"
#include "common/registry/registry_values.h"
#include "engine/rfid/baobi_addin.h"
#include "engine/rfid/thermal_binding.h"
#include "label/encoders/base/tag_access_password.h"
#include "platform/codepage/codepage.h"
#include "platform/gfx/graphics_init.h"
#include "service/link/address_service.h"
#include "service/ports/port_sections.h"
#include "service/registration/registration_message.h"

namespace kest::service {

namespace {

constexpr char16_t kNoServiceIdText[] = u"错误: 获取本机机器码失败\r\n";
constexpr char16_t kNoSecretText[] = u"警告: 未设置应用密钥AppSecret，打印数据上传将无法通过校验\r\n";
constexpr char16_t kDascomLoadText[] = u"libDSThermal.dll load failed\r\n";
constexpr char16_t kDascomInitText[] = u"ThermalLibInit failed\r\n";

std::set<std::u16string> InstalledPrinters(const ServiceEnvironment& environment) {
  std::set<std::u16string> names;
  if (environment.installedPrinters) {
    for (std::u16string& name : environment.installedPrinters()) names.insert(std::move(name));
    return names;
  }
  DeviceEntryList printers;
  EnumLocalPrinters(printers);
  for (DeviceEntry& printer : printers) names.insert(std::move(printer.first));
  return names;
}

// Ends the run in order: the jobs still waiting for a thread are dropped, the link ends, the
// running jobs get a bounded wait, then the last flush.
void StopInOrder(ServiceRuntime& runtime, std::thread& link) {
  // Closed first, so that no waiting job starts while the running ones end.
  const size_t dropped = runtime.jobs.Close();
  runtime.stopping.store(true);
  runtime.ports.ForEach([](CPrintParams& port) { port.doneEvent.Set(); });
  if (link.joinable()) link.join();
  if (dropped > 0)
    runtime.log.LogText(kLogAlways, u"服务停止: 丢弃" + DecimalText(dropped) + u"个等待中的打印任务\r\n");
  if (!runtime.jobs.WaitIdle(runtime.timings.jobStopWait))
    runtime.log.LogText(kLogAlways, u"服务停止: 仍有" + DecimalText(runtime.jobs.Running()) + u"个打印任务未结束\r\n");
  runtime.log.LogText(kLogAlways, u"服务已停止。\r\n");
  runtime.log.FlushLogQueue();
}

}  // namespace

void ReportStartUpText(const ServiceEnvironment& environment, const std::u16string& text) {
  WriteErrorLog(environment.programFolder, text, environment.clock);
  if (environment.echoErrors) environment.echoErrors(text);
}

std::shared_ptr<ServiceRuntime> StartPrintService(const ServiceEnvironment& environment) {
  const std::string& folder = environment.programFolder;
  auto runtime = std::make_shared<ServiceRuntime>(folder, environment.clock);
  runtime->timings = environment.timings;
  runtime->pdfRenderer = environment.pdfRenderer;
  ServiceConfig& config = runtime->config;
  config.programFolder = folder;

  const std::string iniPath = SharedConfigPathIn(folder);
  const ConfigError error = ReadServerSection(iniPath, config);
  if (error != ConfigError::kNone) {
    ReportStartUpText(environment, ConfigErrorText(error));
    return nullptr;
  }
  if (!GetOrCreateServiceId(config.serviceId, environment.storePath)) {
    ReportStartUpText(environment, kNoServiceIdText);
    return nullptr;
  }
  kest::gfx::InitGraphics();  // drawing and the PDF reader need the application object
  runtime->log.SetLevel(config.logLevel);
  runtime->jobs.SetLimits(static_cast<size_t>(config.maxJobThreads), kMaxWaitingJobs);

  DataServiceSettings& data = runtime->dataService;
  data.appSecret = config.appSecret;
  data.host = config.serverAddress;
  data.port = config.dataPort;
  if (data.appSecret.empty()) ReportStartUpText(environment, kNoSecretText);
  orvane::SetTagAccessPassword(config.tagAccessPassword);

  PortSectionsResult sections =
      ReadPortSections(iniPath, InstalledPrinters(environment), environment.storePath, runtime->ports);
  runtime->registrationText = BuildRegistrationText(
      kest::codepage::Utf16ToUtf8(config.serviceId), kest::codepage::Utf16ToUtf8(config.serviceName),
      AnnouncedAddress(config.virtualIp), sections.registered);
  for (std::u16string& warning : sections.warnings) runtime->log.LogText(kLogAlways, std::move(warning));

  // Without its kit a DASCOM or BaoBi port is kept; its jobs then fail with the kit's text.
  orvane::ThermalBinding& dascom = orvane::ThermalBinding::Instance();
  if (dascom.Load() != 1)
    ReportStartUpText(environment, dascom.initFailed() ? kDascomInitText : kDascomLoadText);
  runtime->ports.ForEachNamed([&](const std::string& name, const CPrintParams& port) {
    const bool missing = (port.kind == kServicePortDascom && !dascom.loaded()) ||
                         (port.kind == kServicePortBaoBi && orvane::BaoBiPrint() == nullptr);
    if (missing)
      runtime->log.LogText(kLogAlways,
                           u"端口[" + kest::codepage::Utf8ToUtf16(name) +
                               (port.kind == kServicePortDascom ? u"]: 得实RFID打印插件未装载，打印将失败\r\n"
                                                                : u"]: 宝比RFID打印插件未装载，打印将失败\r\n"));
  });
  return runtime;
}

bool RunPrintService(const ServiceEnvironment& environment, const std::atomic<bool>& stopRequested,
                     const std::function<void(ServiceRuntime&)>& onRunning) {
  std::shared_ptr<ServiceRuntime> runtime = StartPrintService(environment);
  if (!runtime) return false;

  std::thread link([runtime] { RunAddressService(runtime); });
  if (onRunning) onRunning(*runtime);

  auto nextFlush = std::chrono::steady_clock::now();
  while (!stopRequested.load()) {
    if (std::chrono::steady_clock::now() >= nextFlush) {
      runtime->log.FlushLogQueue();
      nextFlush = std::chrono::steady_clock::now() + runtime->timings.flushInterval;
    }
    std::this_thread::sleep_for(runtime->timings.stopPoll);
  }
  StopInOrder(*runtime, link);
  return true;
}

}  // namespace kest::service
