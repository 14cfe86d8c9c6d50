#include "tests/support/pty_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace kest::test {

PtyCapture::PtyCapture() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  const char* name = ptsname(master_);
  if (name == nullptr) return;
  slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios raw{};
  if (slave_ < 0 || tcgetattr(slave_, &raw) != 0) return;
  cfmakeraw(&raw);
  if (tcsetattr(slave_, TCSANOW, &raw) != 0) return;
  path_ = name;
  reader_ = std::thread([this] { Collect(); });
}

PtyCapture::~PtyCapture() {
  stop_ = true;
  if (reader_.joinable()) reader_.join();
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

void PtyCapture::Collect() {
  char buffer[16384];
  while (!stop_) {
    pollfd entry{master_, POLLIN, 0};
    if (poll(&entry, 1, 10) <= 0) continue;
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) continue;
    std::lock_guard<std::mutex> hold(mutex_);
    bytes_.append(buffer, static_cast<size_t>(n));
  }
}

std::string PtyCapture::Bytes() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return bytes_;
}

bool PtyCapture::WaitFor(const std::string& text, std::chrono::milliseconds limit) const {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (Bytes().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace kest::test
