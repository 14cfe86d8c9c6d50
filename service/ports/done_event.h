#pragma once
// A manual-reset event: waits last their whole time unless the event is set.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kest::service {

class DoneEvent {
 public:
  void Set() {
    std::lock_guard<std::mutex> hold(mutex_);
    set_ = true;
    changed_.notify_all();
  }
  // True when the event was set before the time ran out.
  bool WaitFor(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, time, [this] { return set_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

}  // namespace kest::service
