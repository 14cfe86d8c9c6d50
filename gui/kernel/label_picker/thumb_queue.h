#pragma once
// The label ids whose thumbnails a label picker still wants, first in first out, with the number of
// workers taking them. One lock guards both, so that no id is left behind by a worker that stops just
// as it is queued.

#include <deque>
#include <mutex>
#include <string>

namespace kest::gui {

class ThumbQueue {
 public:
  void Push(const std::u16string& labelId);
  void Clear();
  size_t Size() const;
  // True with the oldest id, which leaves the queue; false when it is empty, and the calling worker
  // then no longer counts.
  bool PopThumbRequest(std::u16string& labelId);
  // A worker that stops before the queue is empty no longer counts.
  void WorkerStopped();
  // How many more workers to start for what is queued, with at most limit at work in all; they count
  // from now on.
  int ClaimWorkers(int limit);
  int Workers() const;

 private:
  mutable std::mutex lock_;
  std::deque<std::u16string> ids_;
  int workers_ = 0;
};

}  // namespace kest::gui
