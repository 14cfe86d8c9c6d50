/*
 * Runs a non-blocking IPv4 TCP socket behind calls that wait no longer than a given time. Each
 * operation fixes a deadline, tries the system call, and polls for the time left only when the
 * socket is not ready. The object owns one descriptor in fd_, -1 meaning none, which Connect sets
 * and the transfers need. ReceiveExact is built from repeated ReceiveSome calls.
 */
#include "platform/net/tcp_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace kest::net {
namespace {

using Clock = std::chrono::steady_clock;

// A negative timeout counts as 0, so it means no waiting, not waiting forever. The steady clock
// keeps deadlines unaffected by changes to the system time.
Clock::time_point DeadlineAfter(int timeoutMs) {
  return Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
}

// Waits for events on fd until the deadline; kOk when one of them is ready.
NetResult WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    // Worked out anew on each pass, so interrupting signals cannot lengthen the wait. Fractions
    // are cut off: with 0.7 ms left, poll gets 0 and only looks.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
    if (ready > 0) return NetResult::kOk;  // errors and hang-ups show in the following call
    if (ready == 0) return NetResult::kTimedOut;
    if (errno != EINTR) return NetResult::kFailed;
  }
}

bool ParseIpv4(std::string_view address, in_addr& out) {
  // inet_pton takes only four decimal parts; the copy gives it the terminator it needs.
  if (address.empty() || address.size() > 15) return false;
  const std::string text(address);
  return inet_pton(AF_INET, text.c_str(), &out) == 1;
}

}  // namespace

bool IsIpv4Address(std::string_view address) {
  in_addr parsed{};
  return ParseIpv4(address, parsed);
}

TcpClient::~TcpClient() { Close(); }

// The source is left at -1, so its destructor does not close the descriptor that moved here.
TcpClient::TcpClient(TcpClient&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TcpClient& TcpClient::operator=(TcpClient&& other) noexcept {
  // Without this test a self-move would close its own connection.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void TcpClient::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

NetResult TcpClient::Connect(std::string_view address, int port, int timeoutMs) {
  // An earlier connection is dropped even when the new address turns out to be bad.
  Close();
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  if (port < 0 || port > 65535 || !ParseIpv4(address, endpoint.sin_addr)) return NetResult::kBadAddress;
  endpoint.sin_port = htons(static_cast<uint16_t>(port));

  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return NetResult::kSocketFailed;
  const Clock::time_point deadline = DeadlineAfter(timeoutMs);
  int rc;
  do {
    rc = connect(fd, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    if (errno != EINPROGRESS) {
      close(fd);
      return NetResult::kConnectFailed;
    }
    const NetResult waited = WaitFor(fd, POLLOUT, deadline);
    int error = 0;
    socklen_t length = sizeof error;
    if (waited != NetResult::kOk) {
      close(fd);
      return waited == NetResult::kTimedOut ? NetResult::kTimedOut : NetResult::kConnectFailed;
    }
    // A socket also turns writable when connecting fails, so only SO_ERROR tells whether the
    // connection stands.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
      close(fd);
      return NetResult::kConnectFailed;
    }
  }
  // Stored only once connected; the failure paths above close the local descriptor themselves,
  // leaving fd_ at -1.
  fd_ = fd;
  return NetResult::kOk;
}

// One deadline covers the whole buffer. On failure part of the data may already have gone out, and
// the caller is not told how much.
NetResult TcpClient::SendAll(const void* data, size_t length, int timeoutMs) {
  if (fd_ < 0) return NetResult::kFailed;
  const Clock::time_point deadline = DeadlineAfter(timeoutMs);
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t sent = 0;
  while (sent < length) {
    // MSG_NOSIGNAL turns a write to a closed connection into EPIPE instead of a SIGPIPE, which
    // would end the process by default.
    const ssize_t n = send(fd_, bytes + sent, length - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const NetResult waited = WaitFor(fd_, POLLOUT, deadline);
      if (waited != NetResult::kOk) return waited;
      continue;
    }
    return n < 0 && (errno == EPIPE || errno == ECONNRESET) ? NetResult::kPeerClosed : NetResult::kFailed;
  }
  return NetResult::kOk;
}

NetResult TcpClient::ReceiveSome(void* buffer, size_t capacity, size_t& received, int timeoutMs) {
  received = 0;
  // With no room recv would return 0, which below is read as the peer having closed.
  if (fd_ < 0 || capacity == 0) return NetResult::kFailed;
  const Clock::time_point deadline = DeadlineAfter(timeoutMs);
  for (;;) {
    // Reading comes before waiting, so bytes that have already arrived are returned even with a
    // timeout of 0.
    const ssize_t n = recv(fd_, buffer, capacity, 0);
    if (n > 0) {
      received = static_cast<size_t>(n);
      return NetResult::kOk;
    }
    if (n == 0) return NetResult::kPeerClosed;
    if (errno == EINTR) continue;
    if (errno == ECONNRESET) return NetResult::kPeerClosed;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return NetResult::kFailed;
    const NetResult waited = WaitFor(fd_, POLLIN, deadline);
    if (waited != NetResult::kOk) return waited;
  }
}

// received stays meaningful on failure: if 6 of 10 bytes arrive before the peer closes, it is 6
// with kPeerClosed.
NetResult TcpClient::ReceiveExact(void* buffer, size_t length, size_t& received, int timeoutMs) {
  received = 0;
  const Clock::time_point deadline = DeadlineAfter(timeoutMs);
  auto* bytes = static_cast<uint8_t*>(buffer);
  while (received < length) {
    // Each read gets only what remains of the total: of 1000 ms, a read after 300 ms may wait
    // about 700.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    size_t got = 0;
    const NetResult result = ReceiveSome(bytes + received, length - received, got, left > 0 ? static_cast<int>(left) : 0);
    received += got;
    if (result != NetResult::kOk) return result;
  }
  return NetResult::kOk;
}

// Both outputs are written only after every step has succeeded; the port is converted from network
// byte order.
bool TcpClient::LocalAddress(std::string& address, uint16_t& port) const {
  if (fd_ < 0) return false;
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET) return false;
  char text[INET_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) == nullptr) return false;
  address = text;
  port = ntohs(local.sin_port);
  return true;
}

}  // namespace kest::net
