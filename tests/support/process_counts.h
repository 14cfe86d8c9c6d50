#pragma once
// What a running process holds, read from /proc: its threads (all, or by the name each shows)
// and its open file descriptors.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace kest::test {

size_t ThreadCount(pid_t pid);
// Threads whose name (/proc/<pid>/task/<tid>/comm) is exactly name.
size_t ThreadsNamed(pid_t pid, const std::string& name);
size_t OpenFileCount(pid_t pid);

}  // namespace kest::test
