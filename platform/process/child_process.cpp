#include "platform/process/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <thread>

namespace kest::process {

namespace {

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A pipe with both ends close-on-exec and above the standard descriptors, so that the child's
// dup2 onto 0 and 1 never lands on one of them.
bool MakePipe(int ends[2]) {
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  for (int i = 0; i < 2; ++i) {
    if (ends[i] > 2) continue;
    const int moved = ::fcntl(ends[i], F_DUPFD_CLOEXEC, 3);
    ::close(ends[i]);
    ends[i] = moved;
  }
  if (ends[0] >= 0 && ends[1] >= 0) return true;
  CloseFd(ends[0]);
  CloseFd(ends[1]);
  return false;
}

int RemainingMs(ChildProcess::Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - ChildProcess::Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
}

// Waits until fd is ready for events; kOk, kTimedOut or kFailed. A hang-up counts as ready: the
// read or write that follows reports it.
PipeResult WaitFor(int fd, short events, ChildProcess::Clock::time_point deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, RemainingMs(deadline));
    if (ready > 0) return PipeResult::kOk;
    if (ready == 0) return PipeResult::kTimedOut;
    if (errno != EINTR) return PipeResult::kFailed;
  }
}

// A write to a pipe whose reader has gone raises SIGPIPE for the writing thread: keep it blocked
// for the write and take a pending one away before it is unblocked.
ssize_t WriteWithoutSignal(int fd, const char* data, size_t size) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const ssize_t written = ::write(fd, data, size);
  const int error = errno;
  if (written < 0 && error == EPIPE && !sigismember(&previous, SIGPIPE)) {
    const timespec now{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return written;
}

}  // namespace

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Start(const std::vector<std::string>& command) {
  Kill();
  if (command.empty() || command[0].empty()) return false;
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int toChild[2] = {-1, -1}, fromChild[2] = {-1, -1}, execStatus[2] = {-1, -1};
  const auto closeAll = [&] {
    for (int* ends : {toChild, fromChild, execStatus}) {
      CloseFd(ends[0]);
      CloseFd(ends[1]);
    }
  };
  if (!MakePipe(toChild) || !MakePipe(fromChild) || !MakePipe(execStatus)) {
    closeAll();
    return false;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    closeAll();
    return false;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec: the parent may have other threads.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // A child whose parent has gone (or went before this line) is ended by the kernel: nothing it
    // reads is wanted any more.
    const bool watchesParent = ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == parent;
    if (watchesParent && ::dup2(toChild[0], 0) == 0 && ::dup2(fromChild[1], 1) == 1) {
      // Descriptors of other threads that lack close-on-exec do not reach the program.
      ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
      ::execv(argv[0], argv.data());
    }
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(execStatus[1], &error, sizeof error);
    ::_exit(127);
  }
  pid_ = pid;
  CloseFd(toChild[0]);
  CloseFd(fromChild[1]);
  CloseFd(execStatus[1]);
  input_ = toChild[1];
  output_ = fromChild[0];
  // The status pipe closes at a successful exec; an error number arrives when exec failed.
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(execStatus[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  CloseFd(execStatus[0]);
  if (got != 0) {
    Kill();
    return false;
  }
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
  ::fcntl(output_, F_SETFL, ::fcntl(output_, F_GETFL) | O_NONBLOCK);
  return true;
}

PipeResult ChildProcess::Write(const void* data, size_t size, Clock::time_point deadline) {
  if (input_ < 0) return PipeResult::kFailed;
  const char* next = static_cast<const char*>(data);
  while (size > 0) {
    const PipeResult ready = WaitFor(input_, POLLOUT, deadline);
    if (ready != PipeResult::kOk) return ready;
    const ssize_t written = WriteWithoutSignal(input_, next, size);
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return errno == EPIPE ? PipeResult::kClosed : PipeResult::kFailed;
    }
    next += written;
    size -= static_cast<size_t>(written);
  }
  return PipeResult::kOk;
}

PipeResult ChildProcess::Read(void* data, size_t size, Clock::time_point deadline) {
  if (output_ < 0) return PipeResult::kFailed;
  char* next = static_cast<char*>(data);
  while (size > 0) {
    const PipeResult ready = WaitFor(output_, POLLIN, deadline);
    if (ready != PipeResult::kOk) return ready;
    const ssize_t got = ::read(output_, next, size);
    if (got == 0) return PipeResult::kClosed;
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return PipeResult::kFailed;
    }
    next += got;
    size -= static_cast<size_t>(got);
  }
  return PipeResult::kOk;
}

void ChildProcess::Finish(std::chrono::milliseconds grace) {
  CloseFd(input_);
  const Clock::time_point until = Clock::now() + grace;
  while (pid_ > 0 && !Reaped(false) && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  Kill();
}

void ChildProcess::Kill() {
  CloseFd(input_);
  CloseFd(output_);
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  Reaped(true);
}

bool ChildProcess::Reaped(bool wait) {
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, wait ? 0 : WNOHANG);
    if (done == 0) return false;
    if (done < 0 && errno == EINTR) continue;
    pid_ = -1;  // reaped, or not ours to reap any more
    return true;
  }
}

}  // namespace kest::process
