/*
 * Exercises the queue from outside: closures go in through Submit, whose return value tells
 * whether a job started, waits or was refused. Most tests park the first jobs at a Gate, so that
 * the queue's state is known while they check the counts, then open it and let WaitIdle mark the
 * point where results may be read. Threads are counted by name across the whole process, which
 * shows that threads end as well as start.
 */
#include "service/runtime/job_queue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "service/ports/done_event.h"
#include "tests/support/process_counts.h"

namespace kest::service {
namespace {

using Submitted = JobQueue::Submitted;
using std::chrono::milliseconds;

// Linux keeps at most 15 characters of a thread name. These 12 fit whole, so the count by name can
// match.
constexpr char kName[] = "QueueTestJob";

// A gate the test opens; jobs wait at it (bounded, so a broken queue cannot hang the test).
class Gate {
 public:
  void Open() { event_.Set(); }
  void Pass() { event_.WaitFor(std::chrono::seconds(10)); }

 private:
  DoneEvent event_;
};

// The condition is tested before the clock, so it is tried at least once even with a limit of
// zero. The result is false only when the limit passed with the condition still unmet.
bool WaitUntil(const std::function<bool()>& done, milliseconds limit = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

// The count covers the whole process and the tests share the name, so a thread left over from one
// test would show up in the next.
size_t JobThreads() { return kest::test::ThreadsNamed(getpid(), kName); }

TEST(JobQueueTest, ABurstRunsOnAtMostTheBoundOfThreadsAndEveryJobRuns) {
  constexpr size_t kBound = 3;
  constexpr int kJobs = 40;
  JobQueue queue(kBound, 100, kName);
  std::atomic<int> active{0}, most{0}, done{0};
  std::atomic<size_t> mostThreads{0};
  // The first jobs hold their threads until every job is submitted and all of them run, so that no
  // thread comes free early however slowly the submitting thread is scheduled.
  Gate gate;
  for (int i = 0; i < kJobs; ++i) {
    const Submitted submitted = queue.Submit([&, i] {
      // Raises the recorded maximum without a lock: a failed exchange reloads seen, and the loop
      // ends once this value is stored or another job has stored one at least as high.
      const int now = ++active;
      int seen = most.load();
      while (now > seen && !most.compare_exchange_weak(seen, now)) {
      }
      const size_t threads = JobThreads();
      size_t seenThreads = mostThreads.load();
      while (threads > seenThreads && !mostThreads.compare_exchange_weak(seenThreads, threads)) {
      }
      if (i < static_cast<int>(kBound)) gate.Pass();
      std::this_thread::sleep_for(milliseconds(3));
      --active;
      ++done;
    });
    // With a bound of 3, jobs 0 to 2 start at once and jobs 3 to 39 wait. That holds only because
    // the first three cannot finish before the gate opens.
    EXPECT_EQ(submitted, i < static_cast<int>(kBound) ? Submitted::kStarted : Submitted::kWaiting) << i;
  }
  EXPECT_TRUE(WaitUntil([&] { return active.load() == static_cast<int>(kBound); })) << active.load();
  gate.Open();
  ASSERT_TRUE(queue.WaitIdle(std::chrono::seconds(20)));
  EXPECT_EQ(done.load(), kJobs);
  EXPECT_EQ(most.load(), static_cast<int>(kBound));
  EXPECT_LE(mostThreads.load(), kBound);
  EXPECT_GE(mostThreads.load(), 1u);
  // An idle queue holds no thread.
  EXPECT_TRUE(WaitUntil([] { return JobThreads() == 0; })) << JobThreads();
  EXPECT_EQ(queue.Running(), 0u);
}

TEST(JobQueueTest, WaitingJobsRunInTheirOrderOfArrival) {
  JobQueue queue(1, 100, kName);
  Gate gate;
  std::mutex mutex;
  std::vector<int> order;
  for (int i = 0; i < 12; ++i)
    queue.Submit([&, i] {
      if (i == 0) gate.Pass();
      std::lock_guard<std::mutex> hold(mutex);
      order.push_back(i);
    });
  // Job 0 sits at the gate on the only thread, so the other 11 of the 12 are still waiting.
  EXPECT_EQ(queue.Waiting(), 11u);
  gate.Open();
  ASSERT_TRUE(queue.WaitIdle(std::chrono::seconds(10)));
  std::vector<int> expected(12);
  for (int i = 0; i < 12; ++i) expected[static_cast<size_t>(i)] = i;
  EXPECT_EQ(order, expected);
}

TEST(JobQueueTest, AFullQueueRefusesAndCloseDropsTheWaitingJobs) {
  JobQueue queue(1, 2, kName);
  Gate gate;
  std::atomic<int> ran{0};
  const auto job = [&] {
    gate.Pass();
    ++ran;
  };
  EXPECT_EQ(queue.Submit(job), Submitted::kStarted);
  EXPECT_EQ(queue.Submit(job), Submitted::kWaiting);
  EXPECT_EQ(queue.Submit(job), Submitted::kWaiting);
  EXPECT_EQ(queue.Submit(job), Submitted::kFull);
  // The running job is still at the gate, so the wait has to run out and report false.
  EXPECT_FALSE(queue.WaitIdle(milliseconds(50)));

  EXPECT_EQ(queue.Close(), 2u);
  // Two places have just been emptied, so this refusal comes from the closing and not from a lack
  // of room.
  EXPECT_EQ(queue.Submit(job), Submitted::kClosed);
  gate.Open();
  ASSERT_TRUE(queue.WaitIdle(std::chrono::seconds(10)));
  EXPECT_EQ(ran.load(), 1);  // only the running job finished
  EXPECT_EQ(queue.Waiting(), 0u);
}

TEST(JobQueueTest, AJobThatThrowsLeavesTheThreadToTheNextJob) {
  JobQueue queue(1, 10, kName);
  Gate gate;
  std::atomic<bool> second{false};
  // An exception that left the thread's function would call std::terminate and end the whole test
  // program, so the queue has to catch it.
  queue.Submit([&] {
    gate.Pass();
    throw std::runtime_error("job failed");
  });
  queue.Submit([&] { second = true; });
  gate.Open();
  ASSERT_TRUE(queue.WaitIdle(std::chrono::seconds(10)));
  EXPECT_TRUE(second.load());
}

TEST(JobQueueTest, TheQueueMayGoWhileItsLastThreadIsLeaving) {
  std::atomic<bool> ran{false};
  {
    // The queue leaves its scope while the job may still be sleeping. The job refers only to ran,
    // which is declared outside the scope and outlives the queue.
    JobQueue queue(2, 10, kName);
    queue.Submit([&] {
      std::this_thread::sleep_for(milliseconds(30));
      ran = true;
    });
  }
  EXPECT_TRUE(WaitUntil([&] { return ran.load() && JobThreads() == 0; }));
}

}  // namespace
}  // namespace kest::service
