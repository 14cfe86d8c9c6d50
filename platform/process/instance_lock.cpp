/*
 * Holds a file as a one-owner lock by keeping open a descriptor that carries an exclusive flock.
 * The kernel drops the lock once that descriptor is closed, so the destructor only needs to close
 * it.
 */
#include "platform/process/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QStandardPaths>

#include <cerrno>

namespace kest::process {

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return Result::kUnavailable;
  return AcquireFile(folder.toStdString() + "/" + name + ".lock");
}

InstanceLock::Result InstanceLock::AcquireFile(const std::string& path) {
  // A repeated call keeps the lock already held and does not look at the path, even if it differs.
  if (fd_ >= 0) return Result::kAcquired;
  // Never through a link another user may have planted; the file stays the user's own.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::kUnavailable;
  int locked;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Read before close, which may overwrite errno.
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return held ? Result::kHeldElsewhere : Result::kUnavailable;
  }
  fd_ = fd;
  return Result::kAcquired;
}

}  // namespace kest::process
