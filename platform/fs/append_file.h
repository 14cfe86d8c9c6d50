#pragma once
// Files that only grow, such as logs: each write appends at the end, also when other processes
// append to the same file; missing files and folders are created with the permissions given.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace kest::fs {

// Creates the folder (its parent must exist) unless it is one already; true when it is one
// afterwards. The permissions apply only to a folder made here (less the umask).
bool MakeFolder(const std::string& path, mode_t mode);

// Appends the bytes, creating the file with the permissions when it is missing (less
// the umask). False when it cannot be opened or written whole.
bool AppendToFile(const std::string& path, std::string_view bytes, mode_t mode);

}  // namespace kest::fs
