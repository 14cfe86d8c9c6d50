#pragma once
// A pseudo-terminal whose device path a port writes to; every byte written is collected as sent
// (the line is raw: no translation of line ends).

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace kest::test {

class PtyCapture {
 public:
  PtyCapture();
  ~PtyCapture();
  PtyCapture(const PtyCapture&) = delete;
  PtyCapture& operator=(const PtyCapture&) = delete;

  // The device path; empty when no pseudo-terminal could be made.
  const std::string& DevicePath() const { return path_; }
  std::string Bytes() const;
  // Waits until the collected bytes hold the text.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

 private:
  void Collect();

  int master_ = -1;
  int slave_ = -1;  // kept open so the line stays raw and readable
  std::string path_;
  mutable std::mutex mutex_;
  std::string bytes_;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

}  // namespace kest::test
