/*
 * Counts entries of a process's /proc folders, one per thread in "task" and one per descriptor in
 * "fd". A folder that cannot be opened gives 0.
 */
#include "tests/support/process_counts.h"

#include <filesystem>
#include <fstream>

namespace kest::test {

namespace {

std::string ProcFolder(pid_t pid, const char* leaf) { return "/proc/" + std::to_string(pid) + "/" + leaf; }

size_t EntriesIn(const std::string& folder) {
  std::error_code error;
  size_t count = 0;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) ++count;
  return count;
}

}  // namespace

size_t ThreadCount(pid_t pid) { return EntriesIn(ProcFolder(pid, "task")); }

size_t ThreadsNamed(pid_t pid, const std::string& name) {
  std::error_code error;
  size_t count = 0;
  for (std::filesystem::directory_iterator it(ProcFolder(pid, "task"), error), end; !error && it != end;
       it.increment(error)) {
    std::ifstream comm(it->path() / "comm");
    std::string shown;
    // A thread that ends during the walk has no readable name and is skipped. Linux keeps at most
    // 15 characters of a name, so a longer one never matches.
    if (std::getline(comm, shown) && shown == name) ++count;
  }
  return count;
}

size_t OpenFileCount(pid_t pid) { return EntriesIn(ProcFolder(pid, "fd")); }

}  // namespace kest::test
