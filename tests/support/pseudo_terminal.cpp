/*
 * Opens a pseudo-terminal master and keeps its slave open as well. Bytes written to the slave, by
 * path or by Fill, come out of the master through Read. The held slave also keeps the master
 * readable between writers, since Linux reports an error there once no slave is open.
 */
#include "tests/support/pseudo_terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace kest::test {

PseudoTerminal::PseudoTerminal(bool raw) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  const char* name = ptsname(master_);
  if (name == nullptr) return;
  path_ = name;
  const int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) return;
  if (raw) {
    termios settings{};
    tcgetattr(slave, &settings);
    cfmakeraw(&settings);
    tcsetattr(slave, TCSANOW, &settings);
  }
  // Set last, so ok() is true only when every earlier step succeeded.
  slave_ = slave;
}

PseudoTerminal::~PseudoTerminal() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

bool PseudoTerminal::Fill() {
  const int flags = fcntl(slave_, F_GETFL);
  if (slave_ < 0 || flags < 0 || fcntl(slave_, F_SETFL, flags | O_NONBLOCK) != 0) return false;
  // The line moves bytes on between its buffers a little later: full is when a round after a
  // pause takes nothing.
  const std::string chunk(4096, 'f');
  bool full = false;
  for (int round = 0; round < 200 && !full; ++round) {
    size_t taken = 0;
    ssize_t n = 0;
    while ((n = write(slave_, chunk.data(), chunk.size())) > 0) taken += static_cast<size_t>(n);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;
    // A round that took bytes is followed by another after the 20 ms pause; only a round taking
    // none counts as full.
    full = taken == 0;
    usleep(20000);
  }
  fcntl(slave_, F_SETFL, flags);
  return full;
}

std::string PseudoTerminal::Read(std::chrono::milliseconds quiet) const {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    pollfd entry{master_, POLLIN, 0};
    // The quiet time starts anew after each chunk, so steady output keeps the loop going.
    if (poll(&entry, 1, static_cast<int>(quiet.count())) <= 0) break;
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

}  // namespace kest::test
