#pragma once
// The blocking hand-over of a worker's result to a window, as a sent window message: the call runs on
// the window's thread while the worker waits for it. A window that has gone, or goes while the worker
// waits, fails the hand-over at once instead of holding the worker, so the worker keeps (and frees) what
// it wanted to hand over; a call that has started always finishes before the worker goes on.

#include <functional>
#include <memory>

class QObject;

namespace kest::window {

class SendChannel {
 public:
  // Closed: every send fails.
  SendChannel() = default;
  // Made on the receiver's thread. It closes by itself when the receiver or the application object is
  // destroyed, and when the application leaves its event loop.
  explicit SendChannel(QObject* receiver);

  // Any thread: runs action on the receiver's thread and returns true once it has run. False, with the
  // action not run, when the channel is closed or closes before the action could start. Called on the
  // receiver's own thread it runs the action at once.
  bool Send(std::function<void()> action) const;
  // No later send runs and waiting senders return false at once. A window that waits for its workers
  // closes its channel before it waits.
  void Close() const;
  bool IsOpen() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace kest::window
