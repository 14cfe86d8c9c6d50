#pragma once
// Hands work from any thread to the GUI thread for a Qt object there, as a posted window message does.

#include <functional>

class QObject;

namespace kest::notify {

// A function that, called on any thread, queues action to run on the application's thread; nothing runs
// once the receiver (an object of that thread) is gone.
std::function<void()> QueuedOn(QObject* receiver, std::function<void()> action);

}  // namespace kest::notify
