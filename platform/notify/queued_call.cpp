#include "platform/notify/queued_call.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace kest::notify {

std::function<void()> QueuedOn(QObject* receiver, std::function<void()> action) {
  QPointer<QObject> target(receiver);
  return [target, action = std::move(action)]() {
    // The application object lives for the whole run; the receiver is looked at only on its own
    // thread, where it is also deleted, so a receiver that went away in between is never touched.
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    QMetaObject::invokeMethod(
        application,
        [target, action] {
          if (!target.isNull()) action();
        },
        Qt::QueuedConnection);
  };
}

}  // namespace kest::notify
