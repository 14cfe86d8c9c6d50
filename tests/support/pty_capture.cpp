/*
 * Drains a pseudo-terminal on a thread of its own into bytes_, which the mutex shares with Bytes
 * and WaitFor. Without a terminal no thread starts and bytes_ stays empty.
 */
#include "tests/support/pty_capture.h"

namespace kest::test {

PtyCapture::PtyCapture() {
  if (!terminal_.ok()) return;
  reader_ = std::thread([this] {
    while (!stop_) {
      const std::string chunk = terminal_.Read(std::chrono::milliseconds(10));
      if (chunk.empty()) continue;
      std::lock_guard<std::mutex> hold(mutex_);
      bytes_ += chunk;
    }
  });
}

// The reader uses the other members, so it has to be joined before they are destroyed.
PtyCapture::~PtyCapture() {
  stop_ = true;
  if (reader_.joinable()) reader_.join();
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
