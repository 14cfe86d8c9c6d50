#pragma once
// Runs jobs on at most a set number of threads at once; further jobs wait in their order of
// arrival, up to a bound. A thread whose job ends takes the next waiting one and ends itself when
// none waits, so an idle service holds no job thread. The threads are detached and share the
// queue's state, so the queue may be destroyed while its last thread is still leaving.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace kest::service {

class JobQueue {
 public:
  using Job = std::function<void()>;

  // threadName: the name each job thread shows in the system's thread lists.
  JobQueue(size_t maxThreads, size_t maxWaiting, std::string threadName);
  ~JobQueue();
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  // Set before the first job (at least 1 thread).
  void SetLimits(size_t maxThreads, size_t maxWaiting);

  enum class Submitted { kStarted, kWaiting, kClosed, kFull, kNoThread };
  // Starts the job at once or queues it; the last three refuse it. A job that throws ends
  // quietly: jobs catch what they report.
  Submitted Submit(Job job);
  // Refuses every later job and drops the waiting ones; returns how many were dropped.
  size_t Close();
  // True when no job runs any more within the limit.
  bool WaitIdle(std::chrono::milliseconds limit);

  size_t Running() const;
  size_t Waiting() const;

 private:
  struct State;
  static void Work(std::shared_ptr<State> state, Job job);

  std::shared_ptr<State> state_;
};

}  // namespace kest::service
