/*
 * Runs a small HTTP server on the loopback address that records the requests it gets and answers
 * them as a test has scripted. The constructor takes a free port and starts one thread; there
 * Serve accepts a connection, and Handle reads one request, records it, chooses a reply and sends
 * it before the connection is closed. The test and that thread share the request list, the reply
 * queue and the responder, all under mutex_. Replies should be set up before the client sends,
 * since a request that finds neither a queued reply nor a responder gets status 500.
 */
#include "tests/support/http_stand_in.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <strings.h>

namespace kest::test {
namespace {

// The longest a wait goes on before stop_ is looked at again, which keeps the destructor from
// waiting long on an idle server.
constexpr int kPollMs = 20;
// Covers the whole connection, not each read: Handle fixes one deadline at the start.
constexpr auto kConnectionLimit = std::chrono::seconds(5);
constexpr size_t kRequestLimit = size_t{16} << 20;

// False means that the server is stopping, the time is up or poll failed. A client that hangs up
// also counts as readable, and the recv that follows then reports the end.
bool WaitReadable(int fd, const std::atomic<bool>& stop, std::chrono::steady_clock::time_point deadline) {
  while (!stop && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, kPollMs);
    if (ready > 0) return true;
    if (ready < 0) return false;
  }
  return false;
}

void SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into an error return; without it, SIGPIPE would by default end the test process.
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

// Expects the head without its closing blank line. A request line with fewer than two spaces
// leaves method and target empty; header lines without a colon are skipped, and repeated headers
// are kept in order.
RecordedRequest ParseHead(const std::string& head) {
  RecordedRequest request;
  request.head = head;
  size_t lineEnd = head.find("\r\n");
  const std::string requestLine = head.substr(0, lineEnd);
  const size_t space1 = requestLine.find(' ');
  const size_t space2 = requestLine.find(' ', space1 + 1);
  if (space1 != std::string::npos && space2 != std::string::npos) {
    request.method = requestLine.substr(0, space1);
    request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
  }
  while (lineEnd != std::string::npos) {
    const size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    // The last header has no line break after it, so it runs to the end of the head.
    const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
  }
  return request;
}

std::string ReplyBytes(const ScriptedReply& reply) {
  std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
  for (const auto& [name, value] : reply.headers) bytes += name + ": " + value + "\r\n";
  // The length is that of the full body even when half is sent: a 100-byte body announces 100,
  // sends 50 and closes, which the client sees as a cut transfer. Scripted headers should not
  // repeat these two.
  bytes += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
  if (reply.kind == ScriptedReply::Kind::kCutBody)
    bytes += reply.body.substr(0, reply.body.size() / 2);
  else
    bytes += reply.body;
  return bytes;
}

}  // namespace

// Header names match in any case and the first match wins. A missing header and an empty one both
// give an empty string; HasHeader tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  return {};
}

bool RecordedRequest::HasHeader(const std::string& name) const {
  for (const auto& header : headers)
    if (strcasecmp(header.first.c_str(), name.c_str()) == 0) return true;
  return false;
}

std::string RecordedRequest::Path() const { return target.substr(0, target.find('?')); }

// Splits the query as it was sent, without percent-decoding, and keeps order and duplicates:
// "?a=1&b" gives ("a", "1") and ("b", "").
std::vector<std::pair<std::string, std::string>> RecordedRequest::Query() const {
  std::vector<std::pair<std::string, std::string>> items;
  const size_t question = target.find('?');
  if (question == std::string::npos) return items;
  size_t start = question + 1;
  // The comparison lets start equal the size, so a trailing "&" yields one more, empty item.
  while (start <= target.size()) {
    size_t end = target.find('&', start);
    if (end == std::string::npos) end = target.size();
    const std::string item = target.substr(start, end - start);
    const size_t equals = item.find('=');
    items.emplace_back(item.substr(0, equals), equals == std::string::npos ? "" : item.substr(equals + 1));
    start = end + 1;
  }
  return items;
}

std::string RecordedRequest::QueryValue(const std::string& name) const {
  for (const auto& [key, value] : Query())
    if (key == name) return value;
  return {};
}

std::string RecordedRequest::FormPart(const std::string& name) const {
  const std::string type = Header("Content-Type");
  const std::string marker = "boundary=";
  const size_t at = type.find(marker);
  if (at == std::string::npos) return {};
  // What follows "boundary=" is taken whole, so the boundary must be unquoted and come last in the
  // header. The leading line break belongs to the delimiter and so stays out of the returned
  // content.
  const std::string delimiter = "\r\n--" + type.substr(at + marker.size());
  // The closing quote keeps "file" from matching a part named "file2".
  const std::string head = "Content-Disposition: form-data; name=\"" + name + "\"";
  const size_t part = body.find(head);
  if (part == std::string::npos) return {};
  // Skips any further headers of the part, such as its content type; the content starts four bytes
  // on, after the blank line.
  const size_t start = body.find("\r\n\r\n", part);
  if (start == std::string::npos) return {};
  const size_t end = body.find(delimiter, start + 4);
  return end == std::string::npos ? std::string() : body.substr(start + 4, end - start - 4);
}

ScriptedReply ScriptedReply::Json(const std::string& body, int status) {
  ScriptedReply reply;
  reply.status = status;
  reply.reason = status == 200 ? "OK" : "Error";
  reply.headers = {{"Content-Type", "application/json"}};
  reply.body = body;
  return reply;
}

ScriptedReply ScriptedReply::Bytes(const std::string& body, const std::string& contentType) {
  ScriptedReply reply;
  reply.headers = {{"Content-Type", contentType}};
  reply.body = body;
  return reply;
}

ScriptedReply ScriptedReply::Failure(ScriptedReply::Kind kind) {
  // The body matters to kCutBody alone: the kinds that close at once or stall send nothing.
  ScriptedReply reply = Json("{\"ret\":0,\"msg\":\"\",\"data\":{\"cut\":\"this body is sent only in part\"}}");
  reply.kind = kind;
  return reply;
}

HttpStandIn::HttpStandIn() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname reads back below.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listener_);
    // Marks the server as not running, so the destructor does not close the descriptor again.
    listener_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  // Started last, when the socket is listening and port_ is set; a client that connects before
  // Serve first polls waits in the backlog.
  thread_ = std::thread([this] { Serve(); });
}

HttpStandIn::~HttpStandIn() {
  // Stop, join, then close: closing the listener first would leave Serve polling a descriptor that
  // may already belong to something else.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

// Queued replies go out in order, one for each request, but stay untouched while a responder is
// set.
void HttpStandIn::Enqueue(ScriptedReply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_.push_back(std::move(reply));
}

// The responder runs on the server thread, so state it shares with the test needs its own
// protection.
void HttpStandIn::Respond(Responder responder) {
  std::lock_guard<std::mutex> lock(mutex_);
  responder_ = std::move(responder);
}

std::vector<RecordedRequest> HttpStandIn::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

// Counts from the server's start, so requests recorded before the call are included; false means
// the timeout passed first.
bool HttpStandIn::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return recorded_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void HttpStandIn::Serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, kPollMs) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // Connections are served one after another, so a stalled one keeps the next waiting, for up to
    // five seconds.
    Handle(connection);
    close(connection);
  }
}

void HttpStandIn::Handle(int connection) {
  const auto deadline = std::chrono::steady_clock::now() + kConnectionLimit;
  std::string received;
  size_t headEnd = std::string::npos;
  size_t wanted = 0;
  char buffer[8192];
  while (true) {
    if (headEnd == std::string::npos) {
      headEnd = received.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        const RecordedRequest head = ParseHead(received.substr(0, headEnd));
        // The end of the body follows from Content-Length alone; without that header the value is
        // 0 and the request ends with its head. With the blank line found at 120 and a length of
        // 30, 120 + 4 + 30 = 154 bytes are wanted.
        wanted = headEnd + 4 + std::strtoull(head.Header("Content-Length").c_str(), nullptr, 10);
      }
    }
    if (headEnd != std::string::npos && received.size() >= wanted) break;
    // A request that is too large, too slow or broken off is dropped without being recorded or
    // answered.
    if (received.size() > kRequestLimit || !WaitReadable(connection, stop_, deadline)) return;
    const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    received.append(buffer, static_cast<size_t>(n));
  }
  RecordedRequest request = ParseHead(received.substr(0, headEnd));
  request.body = received.substr(headEnd + 4);

  ScriptedReply reply;
  Responder responder;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the reply goes out, so a client that has its answer will find the request in
    // Requests().
    requests_.push_back(request);
    // Copied so that it can be called after the lock is released; a responder that called Requests
    // or Enqueue under the lock would deadlock.
    responder = responder_;
    if (!responder && replies_.empty()) {
      reply = ScriptedReply::Json("{}", 500);
    } else if (!responder) {
      reply = std::move(replies_.front());
      replies_.pop_front();
    }
  }
  recorded_.notify_all();
  if (responder) reply = responder(request);

  switch (reply.kind) {
    case ScriptedReply::Kind::kCloseAtOnce:
      return;
    case ScriptedReply::Kind::kStall:
      // Holds the connection until the client gives up, the stand-in stops or the time limit passes.
      while (WaitReadable(connection, stop_, deadline))
        if (recv(connection, buffer, sizeof buffer, 0) <= 0) return;
      return;
    // Covers whole and cut bodies alike, as ReplyBytes makes the difference.
    default:
      SendAll(connection, ReplyBytes(reply));
  }
}

// The port is chosen on the first call and stays the same for later ones; 0 means that none could
// be reserved.
uint16_t RefusingLoopbackPort() {
  // Bound but never listening: the port stays reserved while the process runs, and connects are refused.
  static const uint16_t port = [] {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return uint16_t{0};
    return ntohs(address.sin_port);
  }();
  return port;
}

}  // namespace kest::test
