#pragma once
// The service run in-process against stand-ins: a label server, a data service and a USB port
// whose device is a file of the test's folder.

#include <atomic>
#include <string>
#include <thread>

#include "tests/service/service_test_support.h"
#include "tests/support/http_stand_in.h"
#include "tests/support/label_server_stand_in.h"
#include "tests/support/pty_capture.h"

namespace service_test {

inline constexpr char kSecret[] = "0123456789ABCDEF0123456789ABCDEF";

class RunningService {
 public:
  // extraSections: ini text after the Server section; "{out}" stands for the device path of the
  // pseudo-terminal whose bytes Output() gives. serverHost: the `IPAddr` the service is given.
  explicit RunningService(const std::string& extraSections = DefaultPorts(), const std::string& serverExtra = "",
                          std::vector<std::u16string> installedPrinters = {},
                          const std::string& serverHost = "127.0.0.1");
  ~RunningService();

  static std::string DefaultPorts() { return "[USB1]\nEnable=1\nType=USB\nName=Desk\nPath={out}\n"; }

  kest::service::ServiceRuntime& Runtime() { return *runtime_; }
  const kest::test::TempDir& Folder() const { return dir_; }
  std::string Output() const { return printer.Bytes(); }
  // The day's log as flushed so far.
  std::string Log() const { return dir_.Read("Logs/2026-05-17.log"); }
  // Waits until the log holds the text (the main loop flushes every 100 ms).
  bool WaitForLog(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
  // Sends a label-job command for a job port.
  void CommandLabelJob(uint16_t port) { server.Send("{\"ret\":100,\"port\":" + std::to_string(port) + "}" + '\0'); }
  void Stop();

  kest::test::LabelServerStandIn server;
  kest::test::HttpStandIn data;
  kest::test::PtyCapture printer;

 private:
  kest::test::TempDir dir_;
  std::atomic<bool> stop_{false};
  std::atomic<kest::service::ServiceRuntime*> runtime_{nullptr};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

// A job text with the members every label job needs, the template given as Base64.
std::string LabelJobText(const std::string& printer, const std::string& labelBase64, const std::string& data,
                         const std::string& extraMembers = "");

// The Base64 text of template bytes.
std::string Base64Of(const std::vector<uint8_t>& bytes);

// A data-service reply accepting a sheet: "ret" 0 with the given data.
kest::test::ScriptedReply Accept(const std::string& dataJson);

}  // namespace service_test
