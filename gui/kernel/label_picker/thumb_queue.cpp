/*
 * Hands out label ids and counts the workers. A worker enters the count in ClaimWorkers, before
 * its thread starts, and must leave it exactly once, through an empty PopThumbRequest or through
 * WorkerStopped.
 */
#include "gui/kernel/label_picker/thumb_queue.h"

#include <algorithm>

namespace kest::gui {

void ThumbQueue::Push(const std::u16string& labelId) {
  std::lock_guard<std::mutex> guard(lock_);
  ids_.push_back(labelId);
}

void ThumbQueue::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  ids_.clear();
}

size_t ThumbQueue::Size() const {
  std::lock_guard<std::mutex> guard(lock_);
  return ids_.size();
}

bool ThumbQueue::PopThumbRequest(std::u16string& labelId) {
  std::lock_guard<std::mutex> guard(lock_);
  if (ids_.empty()) {
    --workers_;
    return false;
  }
  labelId = std::move(ids_.front());
  ids_.pop_front();
  return true;
}

void ThumbQueue::WorkerStopped() {
  std::lock_guard<std::mutex> guard(lock_);
  --workers_;
}

int ThumbQueue::ClaimWorkers(int limit) {
  std::lock_guard<std::mutex> guard(lock_);
  // With 8 ids, a limit of 5 and 3 workers, this claims 2. The max keeps a negative difference
  // from becoming a huge size_t.
  const int wanted = static_cast<int>(std::min<size_t>(ids_.size(), static_cast<size_t>(std::max(limit - workers_, 0))));
  workers_ += wanted;
  return wanted;
}

int ThumbQueue::Workers() const {
  std::lock_guard<std::mutex> guard(lock_);
  return workers_;
}

}  // namespace kest::gui
