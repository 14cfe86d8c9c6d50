/*
 * Reads each connection to its end before taking the lock, so Jobs() can copy the finished jobs
 * while another is arriving.
 */
#include "tests/support/job_catcher.h"

namespace kest::test {

JobCatcher::JobCatcher()
    : listener_([this](int fd, const std::atomic<bool>& stop) {
        std::string job = ReadToEnd(fd, stop, std::chrono::seconds(20));
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
      }) {}

std::vector<std::string> JobCatcher::Jobs() const {
  std::lock_guard lock(mutex_);
  return jobs_;
}

}  // namespace kest::test
