/*
 * Plays the server end of two connections, each run by a LoopbackListener thread that calls back
 * into the object. The test thread queues bytes or a drop request and reads the results, with
 * mutex_ guarding the state both sides touch. On the link, each pass of Session takes a drop
 * request, sends queued bytes, then cuts the input at NULs into messages. The job port serves a
 * single connection and keeps one answer.
 */
#include "tests/support/label_server_stand_in.h"

#include <poll.h>
#include <sys/socket.h>

#include <thread>

namespace kest::test {

LabelServerStandIn::LabelServerStandIn()
    : listener_([this](int fd, const std::atomic<bool>& stop) { Session(fd, stop); }) {}

void LabelServerStandIn::Send(const std::string& bytes) {
  std::lock_guard<std::mutex> hold(mutex_);
  outgoing_.push_back(bytes);
}

void LabelServerStandIn::Drop() {
  std::lock_guard<std::mutex> hold(mutex_);
  drop_ = true;
}

std::vector<LinkMessage> LabelServerStandIn::Messages() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return messages_;
}

bool LabelServerStandIn::WaitFor(const std::function<bool(const std::vector<LinkMessage>&)>& done,
                                 std::chrono::milliseconds limit) const {
  // The predicate runs with mutex_ held, so it must not call this object's other methods, which
  // lock the same mutex.
  std::unique_lock<std::mutex> hold(mutex_);
  return changed_.wait_for(hold, limit, [&] { return done(messages_); });
}

size_t LabelServerStandIn::Connections() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return connections_;
}

size_t LabelServerStandIn::ClosedByService() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return closedByService_;
}

bool LabelServerStandIn::WaitForClosedByService(size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> hold(mutex_);
  return changed_.wait_for(hold, limit, [&] { return closedByService_ >= count; });
}

void LabelServerStandIn::Session(int fd, const std::atomic<bool>& stop) {
  size_t connection = 0;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    connection = ++connections_;
    // Forgets a drop requested before this connection, so it cannot close the new one.
    drop_ = false;
  }
  changed_.notify_all();
  std::string pending;
  char buffer[8192];
  while (!stop) {
    {
      std::unique_lock<std::mutex> hold(mutex_);
      // Checked before the queue: bytes still waiting when a drop is seen stay queued for the next
      // connection.
      if (drop_) {
        drop_ = false;
        return;
      }
      while (!outgoing_.empty()) {
        const std::string bytes = std::move(outgoing_.front());
        outgoing_.pop_front();
        // Writes without the lock, so a slow peer does not block the test's calls.
        hold.unlock();
        WriteAll(fd, bytes);
        hold.lock();
      }
    }
    pollfd entry{fd, POLLIN, 0};
    // The 10 ms limit bounds how long new bytes, a drop or a stop wait on a silent peer.
    if (poll(&entry, 1, 10) <= 0) continue;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
      std::lock_guard<std::mutex> hold(mutex_);
      ++closedByService_;
      changed_.notify_all();
      return;
    }
    pending.append(buffer, static_cast<size_t>(n));
    // One read may hold several messages or part of one: "ab\0c" yields "ab" and leaves "c"
    // pending.
    for (size_t end = pending.find('\0'); end != std::string::npos; end = pending.find('\0')) {
      std::lock_guard<std::mutex> hold(mutex_);
      messages_.push_back({connection, pending.substr(0, end)});
      pending.erase(0, end + 1);
      changed_.notify_all();
    }
  }
}

// The thread may start inside the listener_ initialiser, so the other members must be declared
// before it.
JobPortStandIn::JobPortStandIn(std::string bytes, std::chrono::milliseconds pauseBeforeSend)
    : bytes_(std::move(bytes)),
      pause_(pauseBeforeSend),
      listener_([this](int fd, const std::atomic<bool>& stop) {
        {
          std::lock_guard<std::mutex> hold(mutex_);
          if (connected_) return;  // one job only
          connected_ = true;
        }
        std::this_thread::sleep_for(pause_);
        WriteAll(fd, bytes_);
        std::string answer;
        char buffer[8192];
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stop && std::chrono::steady_clock::now() < until) {
          pollfd entry{fd, POLLIN, 0};
          if (poll(&entry, 1, 10) <= 0) continue;
          const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
          if (n <= 0) break;
          answer.append(buffer, static_cast<size_t>(n));
          const size_t end = answer.find('\0');
          if (end != std::string::npos) {
            std::lock_guard<std::mutex> hold(mutex_);
            gotResult_ = true;
            result_ = answer.substr(0, end);
            break;
          }
        }
      }) {}

// The count rises after the handler returns, so the result is final by then; false can also mean
// still being served.
bool JobPortStandIn::WaitDone(std::chrono::milliseconds limit) const { return listener_.WaitForHandled(1, limit); }

bool JobPortStandIn::GotResult() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return gotResult_;
}

std::string JobPortStandIn::Result() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return result_;
}

bool JobPortStandIn::Connected() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return connected_;
}

}  // namespace kest::test
