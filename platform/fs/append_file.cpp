/*
 * Appends bytes to files and makes folders; each append opens, writes and closes the file anew, so
 * no descriptor is kept between calls.
 */
#include "platform/fs/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/new_file.h"
#include "platform/fs/write_all.h"

namespace kest::fs {

bool MakeFolder(const std::string& path, mode_t mode) {
  if (IsDirectory(path)) return true;
  // EEXIST covers another process making the folder after the first check; the second check
  // rejects a non-folder of that name.
  return (mkdir(path.c_str(), mode) == 0 || errno == EEXIST) && IsDirectory(path);
}

bool AppendToFile(const std::string& path, std::string_view bytes, mode_t mode) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, mode);
  if (fd < 0) return false;
  const bool written = WriteAllTo(fd, bytes);
  return close(fd) == 0 && written;
}

}  // namespace kest::fs
