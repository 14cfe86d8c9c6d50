#pragma once
// The device end of a socket:// print queue on 127.0.0.1: keeps the bytes of every job the print
// server delivers, one connection a job.

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/loopback_listener.h"

namespace kest::test {

class JobCatcher {
 public:
  JobCatcher();

  uint16_t Port() const { return listener_.Port(); }
  std::string DeviceUri() const { return "socket://127.0.0.1:" + std::to_string(Port()); }
  // Waits until that many jobs have arrived whole.
  bool WaitForJobs(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const {
    return listener_.WaitForHandled(count, timeout);
  }
  std::vector<std::string> Jobs() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> jobs_;
  LoopbackListener listener_;  // last: stops before the members it uses go
};

}  // namespace kest::test
