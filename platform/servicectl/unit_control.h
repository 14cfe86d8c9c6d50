#pragma once
// One systemd unit of a service manager, reached over D-Bus (org.freedesktop.systemd1): its state in
// the terms the tray shows, and start and stop requests. Every call blocks the calling thread for at
// most its time limit.

#include <memory>
#include <string>

namespace kest::servicectl {

// The service states the tray knows. 0 until a query succeeds.
inline constexpr int kStateUnknown = 0;
inline constexpr int kStateStopped = 1;       // inactive, failed, or waiting to be restarted
inline constexpr int kStateStartPending = 2;  // activating
inline constexpr int kStateStopPending = 3;   // deactivating
inline constexpr int kStateRunning = 4;       // active (or reloading)

class UnitControl {
 public:
  // unit: the unit's full name ("name.service"). busAddress: a D-Bus address, or empty for the
  // system bus. Made and used on one thread of a running Qt application.
  explicit UnitControl(std::string unit, std::string busAddress = {});
  ~UnitControl();
  UnitControl(const UnitControl&) = delete;
  UnitControl& operator=(const UnitControl&) = delete;

  // Loads the unit and reads its active and sub state. False, with state unchanged, when the unit
  // does not exist or the bus or the manager fails.
  bool QueryState(int& state) const;
  // Start or stop requests ("replace" mode); the manager may ask the user to authorise them. False
  // when the manager refuses or the bus fails; a request it accepts runs on after the call.
  bool Start() const;
  bool Stop() const;

  const std::string& unit() const { return unit_; }

 private:
  struct Bus;
  std::string unit_;
  std::unique_ptr<Bus> bus_;
};

}  // namespace kest::servicectl
