#pragma once
// The real program, copied into a test folder (beside its ini file) and run there with "/run".

#include <sys/types.h>

#include <chrono>
#include <string>

#include "tests/support/temp_dir.h"

namespace service_test {

// The child's process id, or -1. Its standard error goes to the file errorPath when one is given.
pid_t StartProgram(const kest::test::TempDir& dir, const std::string& errorPath = "");
// Waits up to the limit for the child to end; false when it is still running (it is then killed).
bool WaitForExit(pid_t child, std::chrono::seconds limit, int& status);
// Sends SIGTERM and waits for the child; true when it exited with 0.
bool StopProgram(pid_t child);
// The day's log of the program in the folder (whatever day it is), as flushed so far.
std::string DailyLogOf(const kest::test::TempDir& dir);
bool WaitForProgramLog(const kest::test::TempDir& dir, const std::string& text, std::chrono::seconds limit);

}  // namespace service_test
