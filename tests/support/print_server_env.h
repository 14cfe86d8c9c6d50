#pragma once
// Runs print-server calls against a chosen server. The print library keeps its server per thread
// once it has looked it up, so each call runs on a fresh thread after the environment is set.

#include <functional>
#include <string>

namespace kest::test {

// A 127.0.0.1 port that nothing listens on (bound, then released).
int ClosedLocalPort();

// Sets CUPS_SERVER to server (e.g. "127.0.0.1:631") and runs fn on a new thread.
void RunWithPrintServer(const std::string& server, const std::function<void()>& fn);

}  // namespace kest::test
