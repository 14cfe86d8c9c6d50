/*
 * Makes private folders and new files and removes them again; a folder's files must be gone before
 * RemoveEmptyFolder can succeed.
 */
#include "platform/fs/temp_files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/fs/write_all.h"

namespace kest::fs {

std::string MakePrivateTempFolder() {
  const char* base = getenv("TMPDIR");
  // A relative TMPDIR is ignored, so the result does not depend on the working directory.
  std::string pattern = std::string(base != nullptr && *base == '/' ? base : "/tmp") + "/kest-XXXXXX";
  // mkdtemp writes the chosen name over the X characters, so pattern then holds the real path.
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();  // mode 0700
}

bool RemoveEmptyFolder(const std::string& path) { return !path.empty() && rmdir(path.c_str()) == 0; }

bool WriteNewFile(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = WriteAllTo(fd, bytes);
  const bool ok = close(fd) == 0 && written;
  if (!ok) unlink(path.c_str());
  return ok;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

}  // namespace kest::fs
