#pragma once
// Whole-file reads and atomic replacement, and an exclusive lock shared between processes.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kest::fs {

enum class ReadResult { kOk, kMissing, kError };

// Reads the whole regular file; kMissing when it does not exist, kError when it is not a regular
// file, cannot be read or is larger than maxBytes.
ReadResult ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes);

// Writes bytes to a temporary file in the same folder, flushes it to disk and renames it over
// path, so readers see either the old or the new content, never a part. The file gets the given
// permission bits (umask not applied). False with the old file untouched on any failure.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, mode_t mode);

// The same for a file that more than one program or user shares: an existing file's replacement
// keeps its owner and group (as far as this process may give them) and its permission bits, less
// any for other users; a new file gets newFileMode.
bool ReplaceKeepingAccess(const std::string& path, std::string_view bytes, mode_t newFileMode);

// Removes the temporary files that ReplaceFileAtomically leaves for path when its writer is killed
// between creating and renaming one. Call it only while holding the lock that serialises every
// writer of path, so no live write is in progress.
void RemoveStaleReplacements(const std::string& path);

// Exclusive advisory lock (flock) on a lock file, held for the object's lifetime. Threads and
// processes that lock the same lock file run one at a time.
class ExclusiveFileLock {
 public:
  explicit ExclusiveFileLock(const std::string& lockPath);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace kest::fs
