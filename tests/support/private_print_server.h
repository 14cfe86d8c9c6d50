#pragma once
// A print server of the test's own: cupsd started on a free 127.0.0.1 port with its files in a
// temporary folder and one queue, "KestTest", whose driver description offers two label sizes;
// raw queues may be added.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kest::test {

class PrivatePrintServer {
 public:
  static constexpr const char* kPrinter = "KestTest";
  static constexpr const char* kDeviceUri = "socket://127.0.0.1:9";

  PrivatePrintServer() = default;
  ~PrivatePrintServer();
  PrivatePrintServer(const PrivatePrintServer&) = delete;
  PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

  // Whether cupsd is installed; tests skip with this message when it is not.
  static bool Installed();
  static constexpr const char* kNotInstalled =
      "cups is not installed (no /usr/sbin/cupsd): tests against a private print server are skipped";

  // A queue without driver description, which passes every document unchanged to its device.
  // Before Start.
  void AddRawQueue(const std::string& name, const std::string& deviceUri);

  // False with the reason when cupsd does not come up within a few seconds.
  bool Start(std::string& whyNot);
  // "127.0.0.1:port", for CUPS_SERVER.
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  TempDir dir_;
  std::vector<std::pair<std::string, std::string>> rawQueues_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace kest::test
