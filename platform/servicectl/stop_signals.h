#pragma once
// SIGTERM and SIGINT as the program's stop request.

#include <atomic>

namespace kest::servicectl {

// From now on SIGTERM and SIGINT set `stopRequested` (which must live for the rest of the process)
// instead of ending the process. False when the handlers cannot be installed.
bool InstallStopSignals(std::atomic<bool>& stopRequested);

}  // namespace kest::servicectl
