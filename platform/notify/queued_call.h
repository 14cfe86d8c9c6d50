#pragma once
// Hands work from any thread to the thread of a Qt object, as a posted window message does.

#include <functional>

class QObject;

namespace kest::notify {

// A function that, called on any thread, queues action to run on receiver's thread; nothing runs once
// the receiver is gone.
std::function<void()> QueuedOn(QObject* receiver, std::function<void()> action);

}  // namespace kest::notify
