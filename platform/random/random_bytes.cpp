/*
 * Fills a buffer from getrandom, carrying on after short reads and interrupting signals.
 */
#include "platform/random/random_bytes.h"

#include <cerrno>
#include <sys/random.h>

namespace kest::random {

bool FillRandom(void* data, size_t size) {
  auto* out = static_cast<unsigned char*>(data);
  while (size > 0) {
    // With flags 0 the call waits until the kernel's source is seeded.
    const ssize_t n = getrandom(out, size, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace kest::random
