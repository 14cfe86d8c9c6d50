#pragma once
// A pseudo-terminal printer device whose output is collected all the time, so that a large job
// never fills the terminal's buffer while the test waits.

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/pseudo_terminal.h"

namespace kest::test {

class PtyCapture {
 public:
  PtyCapture();
  ~PtyCapture();
  PtyCapture(const PtyCapture&) = delete;
  PtyCapture& operator=(const PtyCapture&) = delete;

  // The device path; empty when no pseudo-terminal could be made.
  std::string DevicePath() const { return terminal_.ok() ? terminal_.path() : std::string(); }
  std::string Bytes() const;
  // Waits until the collected bytes hold the text.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

 private:
  PseudoTerminal terminal_;  // raw: bytes arrive as written
  mutable std::mutex mutex_;
  std::string bytes_;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

}  // namespace kest::test
