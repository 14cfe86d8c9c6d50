#pragma once
// A TCP listener on 127.0.0.1 (port 0) that hands each accepted connection to a handler, one at a
// time on its own thread, and stops within a bounded time when destroyed.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kest::test {

class LoopbackListener {
 public:
  // The handler owns nothing: the listener closes the connection after it returns. `stop` turns
  // true when the listener is being destroyed; long waits in a handler watch it.
  using Handler = std::function<void(int connection, const std::atomic<bool>& stop)>;

  // backlog: the listen queue length (0 lets tests fill it).
  explicit LoopbackListener(Handler handler, int backlog = 8, bool accept = true);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  // 0 when binding failed.
  uint16_t Port() const { return port_; }
  // Connections whose handler has returned.
  size_t Handled() const;
  bool WaitForHandled(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  void Serve();

  Handler handler_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable handledChanged_;
  size_t handled_ = 0;
  std::thread thread_;
};

// Connection helpers for handlers; each gives up when stop turns true or the time limit passes.
// Reads exactly length bytes; false when fewer arrived.
bool ReadExact(int fd, size_t length, std::string& out, const std::atomic<bool>& stop,
               std::chrono::milliseconds limit = std::chrono::seconds(10));
// Reads until the peer closes its side.
std::string ReadToEnd(int fd, const std::atomic<bool>& stop, std::chrono::milliseconds limit = std::chrono::seconds(10));
bool WriteAll(int fd, const std::string& bytes);
// Waits, reading and dropping bytes, until the peer closes, stop turns true or the limit passes.
void WaitForPeerClose(int fd, const std::atomic<bool>& stop, std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace kest::test
