#pragma once
// A stand-in of the system's service manager on a private message bus: a bus daemon of its own
// (dbus-daemon) and, on a thread of its own, the manager object (org.freedesktop.systemd1) with
// the one unit it is scripted for. Needs a running Qt application.

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kest::test {

struct ScriptedUnit {
  enum class Presence {
    kLoaded,    // LoadUnit gives the unit's object
    kNotFound,  // the unit's object reports the load state "not-found"
    kNoSuchUnit,  // LoadUnit fails with org.freedesktop.systemd1.NoSuchUnit
  };
  Presence presence = Presence::kLoaded;
  std::string activeState = "inactive";
  std::string subState = "dead";
  // Start and stop requests fail with org.freedesktop.DBus.Error.AccessDenied.
  bool denyRequests = false;
  // The states a granted start and stop request leave.
  std::string startedState = "active", startedSubState = "running";
  std::string stoppedState = "inactive", stoppedSubState = "dead";
};

// One call the manager received: "LoadUnit <name>", "StartUnit <name> <mode>", "StopUnit <name>
// <mode>" or "GetAll <interface>"; interactive tells whether the caller allowed the manager to
// ask the user to authorise it.
struct ManagerCall {
  std::string text;
  bool interactive = false;
};

class ServiceManagerStandIn {
 public:
  // unitName: the only unit the manager knows ("name.service"). Address() is empty when the bus
  // daemon could not be started (dbus-daemon is missing).
  explicit ServiceManagerStandIn(std::string unitName);
  ~ServiceManagerStandIn();
  ServiceManagerStandIn(const ServiceManagerStandIn&) = delete;
  ServiceManagerStandIn& operator=(const ServiceManagerStandIn&) = delete;

  const std::string& Address() const { return address_; }
  // Any thread.
  void Script(const ScriptedUnit& unit);
  ScriptedUnit Unit() const;
  std::vector<ManagerCall> Calls() const;
  void ClearCalls();
  // Leaves the bus (the manager's name is gone, as when no manager runs) or comes back.
  void SetServing(bool serving);

  struct State {
    std::string unitName;
    mutable std::mutex mutex;
    ScriptedUnit unit;
    std::vector<ManagerCall> calls;
  };

 private:
  class Host;

  std::string folder_;
  std::string address_;
  pid_t daemon_ = -1;
  std::shared_ptr<State> state_;
  std::unique_ptr<Host> host_;
};

}  // namespace kest::test
