#pragma once
// The socket device of a print queue: collects every document the queue delivers, one per
// connection.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/loopback_listener.h"

namespace service_test {

class QueueDevice {
 public:
  QueueDevice()
      : listener_([this](int fd, const std::atomic<bool>& stop) {
          const std::string document = kest::test::ReadToEnd(fd, stop, std::chrono::seconds(20));
          std::lock_guard<std::mutex> hold(mutex_);
          documents_.push_back(document);
        }) {}
  // For the queue's device URI.
  std::string Uri() const { return "socket://127.0.0.1:" + std::to_string(listener_.Port()); }
  bool WaitFor(size_t count) const { return listener_.WaitForHandled(count, std::chrono::seconds(30)); }
  std::string Document(size_t i) const {
    std::lock_guard<std::mutex> hold(mutex_);
    return i < documents_.size() ? documents_[i] : std::string();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> documents_;
  kest::test::LoopbackListener listener_;  // last: its thread uses the members above
};

}  // namespace service_test
