#pragma once
// One running instance of a program per user session: a lock file in the user's runtime folder,
// held while the object lives (the lock goes with the process, however it ends).

#include <string>

namespace kest::process {

class InstanceLock {
 public:
  enum class Result {
    kAcquired,
    kHeldElsewhere,  // another instance holds the lock
    kUnavailable,    // no lock file could be opened: nothing is known of other instances
  };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock "<name>.lock" in the runtime folder (XDG_RUNTIME_DIR, or a private folder the
  // toolkit makes for the user).
  Result Acquire(const std::string& name);
  // Takes the lock of that file; tests give their own.
  Result AcquireFile(const std::string& path);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace kest::process
