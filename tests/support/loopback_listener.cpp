/*
 * Accepts loopback TCP connections on a background thread and passes them to a handler one at a
 * time, with blocking socket helpers for such handlers. The reading helpers and the accept loop
 * wait in short polls so that stop_ is noticed soon. A connection counts as handled only after its
 * handler has returned and its socket is closed.
 */
#include "tests/support/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kest::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollMs = 20;

// Waits until fd is readable; false on stop, time-out or error.
bool WaitReadable(int fd, const std::atomic<bool>& stop, Clock::time_point deadline) {
  while (!stop && Clock::now() < deadline) {
    pollfd entry{fd, POLLIN, 0};
    const int ready = poll(&entry, 1, kPollMs);
    // Also true for a hang-up or socket error, which the caller's next recv then reports.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
  return false;
}

}  // namespace

LoopbackListener::LoopbackListener(Handler handler, int backlog, bool accept)
    : handler_(std::move(handler)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  // The port in addr is zero, so the system picks a free one and getsockname reads it back. On
  // failure no thread starts.
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, backlog) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
    return;
  port_ = ntohs(addr.sin_port);
  // Without the thread, clients can still connect up to the backlog, but nobody answers them.
  if (accept) thread_ = std::thread([this] { Serve(); });
}

LoopbackListener::~LoopbackListener() {
  stop_ = true;
  // Joins before closing, so the thread never polls a closed descriptor. A handler must heed stop,
  // or this waits for it.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

void LoopbackListener::Serve() {
  while (!stop_) {
    if (!WaitReadable(listener_, stop_, Clock::now() + std::chrono::seconds(1))) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // The handler borrows the descriptor and must not close it.
    handler_(connection, stop_);
    close(connection);
    {
      std::lock_guard lock(mutex_);
      ++handled_;
    }
    handledChanged_.notify_all();
  }
}

size_t LoopbackListener::Handled() const {
  std::lock_guard lock(mutex_);
  return handled_;
}

bool LoopbackListener::WaitForHandled(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return handledChanged_.wait_for(lock, timeout, [&] { return handled_ >= count; });
}

bool ReadExact(int fd, size_t length, std::string& out, const std::atomic<bool>& stop,
               std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  out.clear();
  char buffer[65536];
  while (out.size() < length) {
    if (!WaitReadable(fd, stop, deadline)) return false;
    // Never asks for more than is missing, so later bytes stay in the socket. On failure, out
    // keeps what did arrive.
    const size_t want = std::min(sizeof buffer, length - out.size());
    const ssize_t n = recv(fd, buffer, want, 0);
    if (n <= 0) return false;
    out.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

std::string ReadToEnd(int fd, const std::atomic<bool>& stop, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  std::string out;
  char buffer[65536];
  while (WaitReadable(fd, stop, deadline)) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  // The result looks the same whether the peer closed, time ran out or stop was set.
  return out;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
    // end the process.
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

void WaitForPeerClose(int fd, const std::atomic<bool>& stop, std::chrono::milliseconds limit) {
  // Reads and discards input, because the close shows up only after the bytes before it.
  ReadToEnd(fd, stop, limit);
}

}  // namespace kest::test
