// A worker hands a record to a window and waits: the window's thread handles it, or, when the window
// has gone or goes meanwhile, the worker gets it back at once and frees it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "ui/manager/ui_manager.h"

namespace {

using namespace std::chrono_literals;

// A worker's result record; counts how many are alive.
struct Record {
  static inline std::atomic<int> alive{0};
  Record() { ++alive; }
  ~Record() { --alive; }
  int value = 7;
};

// The worker's side: hand the record over, or free it when the window cannot take it.
bool HandOver(const kest::window::SendChannel& channel, Record* record, std::atomic<int>& handled,
              std::atomic<bool>& onWindowThread) {
  const bool sent = channel.Send([record, &handled, &onWindowThread] {
    onWindowThread = QThread::currentThread() == QApplication::instance()->thread();
    handled += record->value;
    delete record;
  });
  if (!sent) delete record;
  return sent;
}

// Runs the window's event loop until the worker has finished, a few seconds at most.
bool PumpUntil(std::future<bool>& worker) {
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (worker.wait_for(0ms) != std::future_status::ready) {
    if (std::chrono::steady_clock::now() > end) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

TEST(SendChannel, TheWindowHandlesTheRecordWhileTheWorkerWaits) {
  orvane::UIHost host;
  const kest::window::SendChannel channel = host.Window().Sender();
  std::atomic<int> handled{0};
  std::atomic<bool> onWindowThread{false};
  std::future<bool> worker = std::async(std::launch::async, [&] {
    return HandOver(channel, new Record, handled, onWindowThread);
  });
  ASSERT_TRUE(PumpUntil(worker));
  EXPECT_TRUE(worker.get());
  EXPECT_EQ(handled, 7);
  EXPECT_TRUE(onWindowThread);
  EXPECT_EQ(Record::alive, 0);

  // On the window's own thread the call runs at once, without a deadlock.
  EXPECT_TRUE(HandOver(channel, new Record, handled, onWindowThread));
  EXPECT_EQ(handled, 14);
}

TEST(SendChannel, AWindowThatClosesMeanwhileReleasesTheWorker) {
  auto* dialog = new QDialog;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto host = std::make_unique<orvane::UIHost>(dialog);
  dialog->show();
  const kest::window::SendChannel channel = host->Window().Sender();
  std::atomic<int> handled{0};
  std::atomic<bool> onWindowThread{false}, started{false};
  std::future<bool> worker = std::async(std::launch::async, [&] {
    started = true;
    return HandOver(channel, new Record, handled, onWindowThread);
  });
  while (!started) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(50ms);  // the worker waits; the window's thread has not looked yet
  dialog->close();                    // deletes the dialog and the host's window with it
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(worker.wait_for(5s), std::future_status::ready);
  EXPECT_FALSE(worker.get());
  QApplication::processEvents();  // the queued call finds the window gone
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(Record::alive, 0);  // freed once, by the worker

  // A window already gone fails every later hand-over at once.
  std::future<bool> late = std::async(std::launch::async, [&] {
    return HandOver(channel, new Record, handled, onWindowThread);
  });
  ASSERT_EQ(late.wait_for(5s), std::future_status::ready);
  EXPECT_FALSE(late.get());
  EXPECT_EQ(Record::alive, 0);
  host.reset();
}

TEST(SendChannel, AHandlerThatClosesTheWindowStillCounts) {
  auto host = std::make_unique<orvane::UIHost>();
  const kest::window::SendChannel channel = host->Window().Sender();
  std::future<bool> worker = std::async(std::launch::async, [&] {
    return channel.Send([&host] { host.reset(); });
  });
  ASSERT_TRUE(PumpUntil(worker));
  EXPECT_TRUE(worker.get());  // it ran: whatever it was given is the window's
  EXPECT_FALSE(channel.IsOpen());
}

}  // namespace
