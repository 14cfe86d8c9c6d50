#pragma once
// A stand-in HTTP/1.1 peer on 127.0.0.1 (port 0): records every request and answers with scripted replies,
// one connection at a time, one request per connection.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kest::test {

struct RecordedRequest {
  std::string head;    // request line and header lines, CR LF separated, without the blank line
  std::string method;
  std::string target;  // path and query as sent
  std::vector<std::pair<std::string, std::string>> headers;  // in order, names as sent
  std::string body;

  // The first header of that name (case-insensitive); empty when absent.
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
  std::string Path() const;
  // Query items in order, values as sent (not decoded).
  std::vector<std::pair<std::string, std::string>> Query() const;
  std::string QueryValue(const std::string& name) const;
  // The value of a multipart form part of that name, as sent; empty when there is none.
  std::string FormPart(const std::string& name) const;
};

struct ScriptedReply {
  enum class Kind {
    kNormal,          // status line, headers, Content-Length and the body
    kCloseAtOnce,     // closes the connection without a byte
    kCutBody,         // announces the whole body but sends only its first half
    kStall,           // reads the request and never answers (until the peer gives up)
  };
  Kind kind = Kind::kNormal;
  int status = 200;
  std::string reason = "OK";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  static ScriptedReply Json(const std::string& body, int status = 200);
  static ScriptedReply Bytes(const std::string& body, const std::string& contentType);
  static ScriptedReply Failure(ScriptedReply::Kind kind);
};

class HttpStandIn {
 public:
  // Binds and starts serving; Port() is 0 when that failed.
  HttpStandIn();
  ~HttpStandIn();
  HttpStandIn(const HttpStandIn&) = delete;
  HttpStandIn& operator=(const HttpStandIn&) = delete;

  uint16_t Port() const { return port_; }
  // Replies are used in order; with none queued a request gets 500.
  void Enqueue(ScriptedReply reply);
  // From now on every request is answered by this function (on the serving thread, after the request
  // is recorded) instead of the queue.
  using Responder = std::function<ScriptedReply(const RecordedRequest& request)>;
  void Respond(Responder responder);
  std::vector<RecordedRequest> Requests() const;
  // Waits (bounded) until that many requests were recorded.
  bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  void Serve();
  void Handle(int connection);

  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable recorded_;
  std::deque<ScriptedReply> replies_;
  Responder responder_;
  std::vector<RecordedRequest> requests_;
  std::thread thread_;
};

// A loopback port on which nothing listens (connections to it are refused).
uint16_t RefusingLoopbackPort();

}  // namespace kest::test
