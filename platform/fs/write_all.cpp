/*
 * Repeats write until the buffer is used up, since one call may take only part of it.
 */
#include "platform/fs/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace kest::fs {

bool WriteAllTo(int fd, std::string_view bytes) {
  // An empty buffer skips the loop and succeeds.
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace kest::fs
