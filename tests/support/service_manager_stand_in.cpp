/*
 * Plays systemd's manager on a private D-Bus bus. The constructor writes a bus configuration into
 * a temporary folder, starts dbus-daemon on it, waits for its socket and then lets Host claim the
 * manager's name from a thread of its own. Requests arrive at ManagerObject, which records them
 * and answers from the scripted unit. That State is shared between the bus thread and the test's
 * thread, so both sides take its mutex. address_ is set only when every step worked.
 */
#include "tests/support/service_manager_stand_in.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QThread>
#include <QVariantMap>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace kest::test {

namespace {

const QString kManagerName = QStringLiteral("org.freedesktop.systemd1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/systemd1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.systemd1.Manager");

// The object path systemd gives a unit: its name with every byte but [A-Za-z0-9] as _xx.
QString UnitPath(const std::string& unit) {
  QString path = kManagerPath + QStringLiteral("/unit/");
  // The dot in "kest.service" is byte 0x2e, so the path ends in "kest_2eservice".
  for (const unsigned char c : unit) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      path += QChar(c);
    else
      path += QStringLiteral("_%1").arg(c, 2, 16, QChar('0'));
  }
  return path;
}

// Answers every message below the manager's path, both calls to the manager itself and property
// reads on the unit. A virtual object receives the messages of a whole subtree, so the unit's path
// needs no registration when the unit name changes.
class ManagerObject final : public QDBusVirtualObject {
 public:
  explicit ManagerObject(std::shared_ptr<ServiceManagerStandIn::State> state) : state_(std::move(state)) {}

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    const QList<QVariant> arguments = message.arguments();
    std::string text = member.toStdString();
    for (const QVariant& argument : arguments) text += " " + argument.toString().toStdString();
    // Held until the reply is sent, so a script change never falls between the recorded call and
    // its answer.
    std::lock_guard<std::mutex> hold(state_->mutex);
    // Recorded before any check, so refused and unknown requests show up in Calls too. The text is
    // the member and its arguments separated by spaces, such as "StartUnit kest.service replace".
    state_->calls.push_back({text, message.isInteractiveAuthorizationAllowed()});
    ScriptedUnit& unit = state_->unit;
    const bool forUnit = !arguments.isEmpty() && arguments.constFirst().toString().toStdString() == state_->unitName;
    const bool known = forUnit && unit.presence != ScriptedUnit::Presence::kNoSuchUnit;

    if (message.path() == kManagerPath && message.interface() == kManagerInterface) {
      // The unit is checked before the member, so a manager call whose first argument is not the
      // scripted unit gets NoSuchUnit whatever its method is.
      if (!known) {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.systemd1.NoSuchUnit"),
                                                 QStringLiteral("Unit not loaded.")));
      } else if (member == QLatin1String("LoadUnit")) {
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(UnitPath(state_->unitName)))));
      } else if (member == QLatin1String("StartUnit") || member == QLatin1String("StopUnit")) {
        // A denied request leaves the unit's states as they were.
        if (unit.denyRequests) {
          connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                                   QStringLiteral("Access denied")));
        } else {
          const bool start = member == QLatin1String("StartUnit");
          // The new state takes effect before the reply goes out, so a caller that reads the
          // properties after the answer already sees it. There is no job running on behind the
          // reply.
          unit.activeState = start ? unit.startedState : unit.stoppedState;
          unit.subState = start ? unit.startedSubState : unit.stoppedSubState;
          connection.send(message.createReply(
              QVariant::fromValue(QDBusObjectPath(kManagerPath + QStringLiteral("/job/1")))));
        }
      } else {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                                 member));
      }
      return true;
    }
    // The interface asked for is not looked at; the same four properties are returned for any.
    if (message.path() == UnitPath(state_->unitName) && member == QLatin1String("GetAll") &&
        unit.presence != ScriptedUnit::Presence::kNoSuchUnit) {
      QVariantMap properties;
      // A unit that is neither loaded nor unknown to the manager still has an object, which
      // reports "not-found", "inactive" and "dead" whatever states were scripted.
      const bool loaded = unit.presence == ScriptedUnit::Presence::kLoaded;
      properties.insert(QStringLiteral("Id"), QString::fromStdString(state_->unitName));
      properties.insert(QStringLiteral("LoadState"), loaded ? QStringLiteral("loaded") : QStringLiteral("not-found"));
      properties.insert(QStringLiteral("ActiveState"),
                        loaded ? QString::fromStdString(unit.activeState) : QStringLiteral("inactive"));
      properties.insert(QStringLiteral("SubState"),
                        loaded ? QString::fromStdString(unit.subState) : QStringLiteral("dead"));
      connection.send(message.createReply(QVariant(properties)));
      return true;
    }
    connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                                             message.path()));
    return true;
  }

 private:
  std::shared_ptr<ServiceManagerStandIn::State> state_;
};

// Polls every 10 ms, for about five seconds in all, and returns false if the path never appears.
bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

// The manager's bus connection and object, both on a thread of their own, so that a caller that
// blocks on a reply never waits for itself.
class ServiceManagerStandIn::Host {
 public:
  Host(const std::string& address, std::shared_ptr<State> state)
      : connectionName_(QStringLiteral("kest-manager-stand-in-%1").arg(reinterpret_cast<quintptr>(this))) {
    thread_.start();
    object_ = new ManagerObject(std::move(state));
    // Calls invoked on object_ run in the thread it lives in. Without this move the blocking calls
    // would wait on the thread that makes them.
    object_->moveToThread(&thread_);
    QMetaObject::invokeMethod(
        object_,
        [this, address] {
          QDBusConnection connection =
              QDBusConnection::connectToBus(QString::fromStdString(address), connectionName_);
          // The object is registered before the name is claimed, so whoever finds the name on the
          // bus also finds the object behind it.
          connected_ = connection.isConnected() &&
                       connection.registerVirtualObject(kManagerPath, object_, QDBusConnection::SubPath);
          serving_ = connected_ && connection.registerService(kManagerName);
        },
        Qt::BlockingQueuedConnection);
  }

  ~Host() {
    // The connection is closed and the object deleted in the thread that uses them, while its
    // event loop still runs; only then can the thread be told to quit.
    QMetaObject::invokeMethod(
        object_,
        [this] {
          QDBusConnection::disconnectFromBus(connectionName_);
          delete object_;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }

  // Gives up or takes back the bus name only. The connection and the object stay, so the scripted
  // unit and the recorded calls survive the gap.
  void SetServing(bool serving) {
    QMetaObject::invokeMethod(
        object_,
        [this, serving] {
          QDBusConnection connection(connectionName_);
          if (serving) serving_ = connection.registerService(kManagerName);
          else serving_ = !connection.unregisterService(kManagerName);
        },
        Qt::BlockingQueuedConnection);
  }

  bool Serving() const { return serving_; }

 private:
  QString connectionName_;
  QThread thread_;
  ManagerObject* object_ = nullptr;
  bool connected_ = false;
  bool serving_ = false;
};

ServiceManagerStandIn::ServiceManagerStandIn(std::string unitName) : state_(std::make_shared<State>()) {
  state_->unitName = std::move(unitName);
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/kest-bus-XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  const std::string socket = folder_ + "/bus";
  const std::string config = folder_ + "/bus.conf";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the daemon reads it.
  std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig><type>session</type><listen>unix:path="
                        << socket
                        << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                           "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                           "<allow own=\"*\"/></policy></busconfig>\n";
  const std::string configOption = "--config-file=" + config;
  char program[] = "dbus-daemon";
  // Keeps the daemon in the spawned process, so daemon_ is the id that the destructor has to
  // signal and reap.
  char noFork[] = "--nofork";
  std::vector<char*> argv{program, noFork, const_cast<char*>(configOption.c_str()), nullptr};
  if (posix_spawnp(&daemon_, "dbus-daemon", nullptr, nullptr, argv.data(), environ) != 0) {
    daemon_ = -1;
    return;
  }
  // The socket file shows that the daemon has begun to listen. On a time-out daemon_ and folder_
  // stay set for the destructor to clean up.
  if (!WaitForFile(socket)) return;
  host_ = std::make_unique<Host>("unix:path=" + socket, state_);
  if (host_->Serving()) address_ = "unix:path=" + socket;
}

ServiceManagerStandIn::~ServiceManagerStandIn() {
  // The host leaves the bus first, while the daemon is still there to serve the disconnection; the
  // folder goes last, because the daemon's socket lies in it.
  host_.reset();
  if (daemon_ > 0) {
    kill(daemon_, SIGTERM);
    waitpid(daemon_, nullptr, 0);
  }
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

// Replaces the whole unit, including states that earlier start or stop requests changed; the
// recorded calls are kept.
void ServiceManagerStandIn::Script(const ScriptedUnit& unit) {
  std::lock_guard<std::mutex> hold(state_->mutex);
  state_->unit = unit;
}

ScriptedUnit ServiceManagerStandIn::Unit() const {
  std::lock_guard<std::mutex> hold(state_->mutex);
  return state_->unit;
}

std::vector<ManagerCall> ServiceManagerStandIn::Calls() const {
  std::lock_guard<std::mutex> hold(state_->mutex);
  return state_->calls;
}

void ServiceManagerStandIn::ClearCalls() {
  std::lock_guard<std::mutex> hold(state_->mutex);
  state_->calls.clear();
}

void ServiceManagerStandIn::SetServing(bool serving) {
  // Does nothing when construction stopped before the host was made.
  if (host_) host_->SetServing(serving);
}

}  // namespace kest::test
