#include "service/runtime/job_queue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/threads/thread_name.h"

namespace kest::service {

struct JobQueue::State {
  std::string threadName;
  mutable std::mutex mutex;
  std::condition_variable idle;
  std::deque<Job> waiting;
  size_t maxThreads = 1;
  size_t maxWaiting = 0;
  size_t running = 0;  // threads started and not yet ended
  bool closed = false;
};

JobQueue::JobQueue(size_t maxThreads, size_t maxWaiting, std::string threadName)
    : state_(std::make_shared<State>()) {
  state_->threadName = std::move(threadName);
  SetLimits(maxThreads, maxWaiting);
}

JobQueue::~JobQueue() { Close(); }

void JobQueue::SetLimits(size_t maxThreads, size_t maxWaiting) {
  std::lock_guard<std::mutex> hold(state_->mutex);
  state_->maxThreads = std::max<size_t>(maxThreads, 1);
  state_->maxWaiting = maxWaiting;
}

JobQueue::Submitted JobQueue::Submit(Job job) {
  {
    std::lock_guard<std::mutex> hold(state_->mutex);
    if (state_->closed) return Submitted::kClosed;
    if (state_->running >= state_->maxThreads) {
      if (state_->waiting.size() >= state_->maxWaiting) return Submitted::kFull;
      state_->waiting.push_back(std::move(job));
      return Submitted::kWaiting;
    }
    ++state_->running;
  }
  try {
    std::thread(Work, state_, std::move(job)).detach();
    return Submitted::kStarted;
  } catch (...) {
    std::lock_guard<std::mutex> hold(state_->mutex);
    --state_->running;
    state_->idle.notify_all();
    return Submitted::kNoThread;
  }
}

void JobQueue::Work(std::shared_ptr<State> state, Job job) {
  kest::threads::NameCurrentThread(state->threadName);
  for (;;) {
    try {
      job();
    } catch (...) {
    }
    job = nullptr;  // what the job holds goes before the next one starts
    std::lock_guard<std::mutex> hold(state->mutex);
    if (state->closed || state->waiting.empty()) {
      --state->running;
      state->idle.notify_all();
      return;
    }
    job = std::move(state->waiting.front());
    state->waiting.pop_front();
  }
}

size_t JobQueue::Close() {
  std::deque<Job> dropped;
  {
    std::lock_guard<std::mutex> hold(state_->mutex);
    state_->closed = true;
    dropped.swap(state_->waiting);
  }
  return dropped.size();  // destroyed here, outside the lock
}

bool JobQueue::WaitIdle(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> hold(state_->mutex);
  return state_->idle.wait_for(hold, limit, [this] { return state_->running == 0; });
}

size_t JobQueue::Running() const {
  std::lock_guard<std::mutex> hold(state_->mutex);
  return state_->running;
}

size_t JobQueue::Waiting() const {
  std::lock_guard<std::mutex> hold(state_->mutex);
  return state_->waiting.size();
}

}  // namespace kest::service
