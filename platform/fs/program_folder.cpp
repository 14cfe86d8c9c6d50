/*
 * Resolves the running program's path through /proc and cuts off the last component to get its
 * folder.
 */
#include "platform/fs/program_folder.h"

#include <climits>
#include <unistd.h>

namespace kest::fs {

std::string ProgramPath() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink adds no terminating null, so the returned length sets the end of the string.
  return std::string(buffer, static_cast<size_t>(n));
}

std::string ProgramFolder() {
  const std::string exe = ProgramPath();
  if (exe.empty()) return ".";
  const size_t slash = exe.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace kest::fs
