#pragma once
// Counts the running job threads so that a stop can wait for them, within a limit.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace kest::service {

class JobTracker {
 public:
  void Started() {
    std::lock_guard<std::mutex> hold(mutex_);
    ++running_;
  }
  void Finished() {
    std::lock_guard<std::mutex> hold(mutex_);
    --running_;
    changed_.notify_all();
  }
  // True when no job runs any more within the limit.
  bool WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, limit, [this] { return running_ == 0; });
  }
  size_t Running() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return running_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  size_t running_ = 0;
};

}  // namespace kest::service
