/*
 * Turns SIGTERM and SIGINT into a flag the caller owns: its address is kept in a global, and the
 * handler stores true through it.
 */
#include "platform/servicectl/stop_signals.h"

#include <csignal>

namespace kest::servicectl {

namespace {

std::atomic<std::atomic<bool>*> g_stopFlag{nullptr};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<std::atomic<bool>*>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

void OnStopSignal(int) {
  if (std::atomic<bool>* flag = g_stopFlag.load()) flag->store(true);
}

}  // namespace

bool InstallStopSignals(std::atomic<bool>& stopRequested) {
  // Stored before the handlers go in, so the first signal already finds the flag.
  g_stopFlag.store(&stopRequested);
  struct sigaction action{};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART resumes interrupted calls that support it.
  action.sa_flags = SA_RESTART;
  return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

}  // namespace kest::servicectl
