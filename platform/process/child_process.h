#pragma once
// A program run as a child process that this object talks to over two pipes: the child's standard
// input and output. Its standard error is the parent's. Every wait is bounded by a deadline; a
// child that went away is an error, never a signal. The child is always reaped: no zombie and no
// descriptor outlives the object. The kernel kills the child when the thread that started it ends
// (and so when the parent process ends): start and end it on one thread.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace kest::process {

enum class PipeResult {
  kOk,
  kTimedOut,  // the deadline passed
  kClosed,    // the child closed its end (or ended)
  kFailed,    // another error, or no child
};

class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  ChildProcess() = default;
  ~ChildProcess();  // Kill()
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts command[0] (a path; no search) with the rest as its arguments. False when there is no
  // command, no pipe or process could be made, or the program could not be executed.
  bool Start(const std::vector<std::string>& command);
  bool Running() const { return pid_ > 0; }

  // Writes every byte before the deadline.
  PipeResult Write(const void* data, size_t size, Clock::time_point deadline);
  // Reads exactly size bytes before the deadline.
  PipeResult Read(void* data, size_t size, Clock::time_point deadline);

  // Closes the child's input and waits up to grace for it to exit; then kills it. Reaps it.
  void Finish(std::chrono::milliseconds grace);
  // Ends the child at once (SIGKILL) and reaps it.
  void Kill();

 private:
  bool Reaped(bool wait);

  pid_t pid_ = -1;
  int input_ = -1;   // the child's standard input, our writing end
  int output_ = -1;  // the child's standard output, our reading end
};

}  // namespace kest::process
