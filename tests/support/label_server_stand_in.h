#pragma once
// A stand-in label server on 127.0.0.1: the link port, where the service registers and receives
// commands, and one-shot job ports that hand out one job each and catch its result.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/loopback_listener.h"

namespace kest::test {

struct LinkMessage {
  size_t connection;  // 1 for the first link connection, counting up
  std::string text;   // without its NUL
};

class LabelServerStandIn {
 public:
  LabelServerStandIn();
  uint16_t LinkPort() const { return listener_.Port(); }

  // Raw bytes for the current (or next) link connection, sent as they are.
  void Send(const std::string& bytes);
  // Closes the current link connection.
  void Drop();

  std::vector<LinkMessage> Messages() const;
  // Waits until the predicate holds over the messages received so far.
  bool WaitFor(const std::function<bool(const std::vector<LinkMessage>&)>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
  // Link connections accepted so far, and how many of them the service closed.
  size_t Connections() const;
  size_t ClosedByService() const;
  bool WaitForClosedByService(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

 private:
  void Session(int fd, const std::atomic<bool>& stop);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<LinkMessage> messages_;
  std::deque<std::string> outgoing_;
  size_t connections_ = 0;
  size_t closedByService_ = 0;
  bool drop_ = false;
  LoopbackListener listener_;  // last: its thread uses the members above
};

// A one-shot job port: sends its bytes to the first connection, then reads the answer until a NUL
// or until the service closes the connection.
class JobPortStandIn {
 public:
  explicit JobPortStandIn(std::string bytes, std::chrono::milliseconds pauseBeforeSend = {});
  uint16_t Port() const { return listener_.Port(); }

  // Waits until the connection was served; false when it never came.
  bool WaitDone(std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
  bool GotResult() const;      // a NUL-ended answer arrived
  std::string Result() const;  // the answer without its NUL
  bool Connected() const;

 private:
  std::string bytes_;
  std::chrono::milliseconds pause_;
  mutable std::mutex mutex_;
  bool connected_ = false;
  bool gotResult_ = false;
  std::string result_;
  LoopbackListener listener_;
};

}  // namespace kest::test
