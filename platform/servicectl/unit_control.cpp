/*
 * Talks to the systemd manager through blocking D-Bus calls. A state query takes two steps,
 * LoadUnit for the object path of the unit and then GetAll on that object, and the answer is
 * mapped to a tray state. Start and stop share one request helper that differs only in the method
 * name. They all use the connection made in the constructor and fail at once when it is not
 * connected.
 */
#include "platform/servicectl/unit_control.h"

#include <QAtomicInt>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <utility>

namespace kest::servicectl {

namespace {

const QString kManagerService = QStringLiteral("org.freedesktop.systemd1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/systemd1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.systemd1.Manager");
const QString kUnitInterface = QStringLiteral("org.freedesktop.systemd1.Unit");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The limit holds for one call; QueryState makes two, so it can block for up to 10 seconds.
constexpr int kQueryTimeoutMs = 5000;
// A request may wait for the user to answer the manager's authorisation prompt.
constexpr int kRequestTimeoutMs = 60000;

// systemd's active state (and, while activating, its sub state) as a tray state; 0 for a state
// the tray has no name for.
int TrayState(const QString& active, const QString& sub) {
  // A reloading service is still running while it rereads its configuration.
  if (active == QLatin1String("active") || active == QLatin1String("reloading")) return kStateRunning;
  if (active == QLatin1String("inactive") || active == QLatin1String("failed")) return kStateStopped;
  if (active == QLatin1String("deactivating")) return kStateStopPending;
  if (active == QLatin1String("activating"))
    // A service that ended and waits for its restart is not starting yet.
    return sub == QLatin1String("auto-restart") ? kStateStopped : kStateStartPending;
  return kStateUnknown;
}

// The reply's first argument, when the call returned one.
bool FirstArgument(const QDBusMessage& reply, QVariant& value) {
  // Qt hands back a timeout or a refusal as an error message, so the type check covers both.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  value = reply.arguments().constFirst();
  return true;
}

}  // namespace

struct UnitControl::Bus {
  // A placeholder that is not connected, needed because QDBusConnection has no default
  // constructor; the constructor of UnitControl replaces it.
  QDBusConnection connection{QString()};
  QString privateName;  // set when connected to an address of its own
};

UnitControl::UnitControl(std::string unit, std::string busAddress) : unit_(std::move(unit)), bus_(new Bus) {
  if (busAddress.empty()) {
    bus_->connection = QDBusConnection::systemBus();
    return;
  }
  // Each object needs a connection name of its own, because connectToBus returns the existing
  // connection when a name is already in use.
  static QAtomicInt serial;
  bus_->privateName = QStringLiteral("kest-unit-control-%1").arg(serial.fetchAndAddRelaxed(1));
  bus_->connection = QDBusConnection::connectToBus(QString::fromStdString(busAddress), bus_->privateName);
}

UnitControl::~UnitControl() {
  // The system bus connection is shared by the whole process, so only a private one is closed.
  if (!bus_->privateName.isEmpty()) QDBusConnection::disconnectFromBus(bus_->privateName);
}

bool UnitControl::QueryState(int& state) const {
  if (!bus_->connection.isConnected()) return false;
  // LoadUnit also works for a unit the manager does not hold in memory, as can be the case for a
  // stopped one.
  QDBusMessage load =
      QDBusMessage::createMethodCall(kManagerService, kManagerPath, kManagerInterface, QStringLiteral("LoadUnit"));
  load << QString::fromStdString(unit_);
  QVariant path;
  if (!FirstArgument(bus_->connection.call(load, QDBus::Block, kQueryTimeoutMs), path) ||
      !path.canConvert<QDBusObjectPath>())
    return false;

  QDBusMessage read = QDBusMessage::createMethodCall(kManagerService, path.value<QDBusObjectPath>().path(),
                                                     kPropertiesInterface, QStringLiteral("GetAll"));
  read << kUnitInterface;
  QVariant properties;
  if (!FirstArgument(bus_->connection.call(read, QDBus::Block, kQueryTimeoutMs), properties)) return false;
  // The property map arrives still packed as a QDBusArgument inside the variant, and qdbus_cast
  // unpacks it.
  const QVariantMap values = qdbus_cast<QVariantMap>(properties);
  // LoadUnit succeeds even for a name without a unit file and reports it as inactive; without this
  // check a missing service would show as stopped.
  if (values.value(QStringLiteral("LoadState")).toString() == QLatin1String("not-found")) return false;
  const int mapped = TrayState(values.value(QStringLiteral("ActiveState")).toString(),
                               values.value(QStringLiteral("SubState")).toString());
  if (mapped == kStateUnknown) return false;
  // Written only after every check has passed, which keeps the caller's value intact on failure.
  state = mapped;
  return true;
}

namespace {

bool Request(const QDBusConnection& connection, const QString& method, const std::string& unit) {
  if (!connection.isConnected()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(kManagerService, kManagerPath, kManagerInterface, method);
  // In "replace" mode the new job takes the place of a conflicting one that is still queued, such
  // as a start overtaken by a stop.
  call << QString::fromStdString(unit) << QStringLiteral("replace");
  call.setInteractiveAuthorizationAllowed(true);
  QVariant job;
  // The reply carries the path of the queued job, so true means accepted, not finished; QueryState
  // shows the progress.
  return FirstArgument(connection.call(call, QDBus::Block, kRequestTimeoutMs), job);
}

}  // namespace

bool UnitControl::Start() const { return Request(bus_->connection, QStringLiteral("StartUnit"), unit_); }

bool UnitControl::Stop() const { return Request(bus_->connection, QStringLiteral("StopUnit"), unit_); }

}  // namespace kest::servicectl
