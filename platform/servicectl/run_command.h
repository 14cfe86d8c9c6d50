#pragma once
// Runs a program with arguments, without a shell, and waits for it.

#include <string>
#include <vector>

namespace kest::servicectl {

// The exit status of the program (found on PATH), or -1 when it could not be run or did not exit
// normally. Its output is discarded.
int RunCommand(const std::vector<std::string>& arguments);

}  // namespace kest::servicectl
