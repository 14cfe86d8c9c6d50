/*
 * Runs a worker's action on the application's thread while the worker waits on a condition
 * variable. Copies of a channel share one State, whose mutex guards the open flag and the stage of
 * each call. A call goes from queued to running to done, and closing cancels it only while it is
 * still queued.
 */
#include "platform/window/send_channel.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace kest::window {

struct SendChannel::State {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = true;
  QThread* thread = nullptr;
  QPointer<QObject> receiver;  // read on its own thread only

  void Close() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      open = false;
    }
    changed.notify_all();
  }
};

namespace {

// One hand-over: queued until the receiver's thread takes it, running, then done.
struct Call {
  enum class Stage { kQueued, kRunning, kDone };
  Stage stage = Stage::kQueued;
  std::function<void()> action;
};

}  // namespace

SendChannel::SendChannel(QObject* receiver) : state_(std::make_shared<State>()) {
  state_->receiver = receiver;
  state_->thread = receiver != nullptr ? receiver->thread() : nullptr;
  QCoreApplication* application = QCoreApplication::instance();
  if (receiver == nullptr || application == nullptr) {
    state_->open = false;
    return;
  }
  // The connections hold the state weakly, so they do not keep it alive after the last channel
  // copy has gone.
  const std::weak_ptr<State> weak = state_;
  const auto close = [weak] {
    if (const std::shared_ptr<State> state = weak.lock()) state->Close();
  };
  QObject::connect(receiver, &QObject::destroyed, close);
  QObject::connect(application, &QObject::destroyed, close);
  QObject::connect(application, &QCoreApplication::aboutToQuit, close);
}

bool SendChannel::Send(std::function<void()> action) const {
  if (state_ == nullptr) return false;
  const std::shared_ptr<State> state = state_;
  if (QThread::currentThread() == state->thread) {
    if (!IsOpen() || state->receiver.isNull()) return false;
    // Run directly, since waiting here would block the very thread that has to take the queued
    // call.
    action();
    return true;
  }
  auto call = std::make_shared<Call>();
  call->action = std::move(action);
  std::unique_lock<std::mutex> lock(state->mutex);
  QCoreApplication* application = QCoreApplication::instance();
  if (!state->open || application == nullptr) return false;
  // Posted to the application, so the call can still run after the receiver has gone, find it null
  // and wake the sender.
  QMetaObject::invokeMethod(
      application,
      [state, call] {
        {
          std::lock_guard<std::mutex> guard(state->mutex);
          // The sender of a closed channel gets false and keeps what it offered, so the action
          // must not run.
          if (!state->open) return;
          if (state->receiver.isNull()) {
            state->open = false;
            state->changed.notify_all();
            return;
          }
          call->stage = Call::Stage::kRunning;
        }
        call->action();
        {
          std::lock_guard<std::mutex> guard(state->mutex);
          call->stage = Call::Stage::kDone;
        }
        state->changed.notify_all();
      },
      Qt::QueuedConnection);
  state->changed.wait(lock, [&] {
    // A running call is waited for even after a close, because the action may still be using the
    // worker's data.
    return call->stage == Call::Stage::kDone || (!state->open && call->stage == Call::Stage::kQueued);
  });
  return call->stage == Call::Stage::kDone;
}

void SendChannel::Close() const {
  if (state_ != nullptr) state_->Close();
}

bool SendChannel::IsOpen() const {
  if (state_ == nullptr) return false;
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->open;
}

}  // namespace kest::window
