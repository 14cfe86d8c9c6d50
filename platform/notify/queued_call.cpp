#include "platform/notify/queued_call.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace kest::notify {

std::function<void()> QueuedOn(QObject* receiver, std::function<void()> action) {
  QPointer<QObject> target(receiver);
  return [target, action = std::move(action)]() {
    if (target.isNull()) return;
    QMetaObject::invokeMethod(target.data(), action, Qt::QueuedConnection);
  };
}

}  // namespace kest::notify
