/*
 * Holds one character device open under an exclusive lock and writes to it within a time limit.
 * Open keeps the descriptor only after the type and lock checks pass. WriteAll then alternates
 * writes with waits in poll until all bytes are out, the deadline passes or an error ends it. The
 * deadline depends on the descriptor staying non-blocking, since a blocking write could outlast
 * it.
 */
#include "platform/devices/device_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

namespace kest::devices {
namespace {

constexpr int kBusyRetryMs = 10;

}  // namespace

DeviceFile::~DeviceFile() { Close(); }

void DeviceFile::Close() {
  if (fd_ >= 0) close(fd_);  // also releases the lock
  fd_ = -1;
}

bool DeviceFile::Open(const std::string& path) {
  Close();
  if (path.empty()) return false;
  // Non-blocking, so that a serial line without carrier cannot hold the open.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info{};
  // The type is checked on the open descriptor, not the path, so it describes the very file that
  // will be written. The lock attempt fails at once instead of waiting for the holder.
  if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool DeviceFile::WriteAll(const void* data, size_t length, int timeoutMs, size_t& written) {
  written = 0;
  timedOut_ = false;
  if (fd_ < 0) return false;
  using Clock = std::chrono::steady_clock;
  // One deadline covers all rounds. A timeout of 0 or less still allows writing for as long as the
  // device accepts bytes without waiting.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  const auto* bytes = static_cast<const uint8_t*>(data);
  bool reportedReady = false;
  while (written < length) {
    const ssize_t n = write(fd_, bytes + written, length - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
      // Progress clears the flag, so the pause below applies only when a ready report was followed
      // by a write that took nothing.
      reportedReady = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      timedOut_ = true;
      return false;
    }
    // Drivers without a wait of their own (parallel ports) report ready at once: pace the retries.
    if (reportedReady) std::this_thread::sleep_for(std::chrono::milliseconds(kBusyRetryMs));
    pollfd entry{fd_, POLLOUT, 0};
    // left is positive here, so poll cannot be given a negative timeout and wait forever.
    const int ready = poll(&entry, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0 && (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
    // After a poll that ran out this is false, and the loop tries one more write before reporting
    // the timeout.
    reportedReady = ready > 0;
  }
  return true;
}

}  // namespace kest::devices
