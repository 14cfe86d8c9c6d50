#pragma once
// One HTTP/1.1 POST to a host and port, its status checked and its reply read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/http/http_limits.h"

namespace kest::http {

// Results: 0 or one of these.
inline constexpr int kPostOk = 0;
inline constexpr int kPostInitFailed = -501;
inline constexpr int kPostConnectFailed = -502;  // also a host name that cannot be one
inline constexpr int kPostRequestFailed = -503;  // the request could not be set up
inline constexpr int kPostHeaderFailed = -504;
inline constexpr int kPostLengthHeaderFailed = -505;
inline constexpr int kPostTransferFailed = -506;  // sending, receiving, or a reply body cut short or too large
inline constexpr int kPostStatusFailed = -507;    // no status, or a status other than 200

using PostLimits = TransferLimits;

struct PostRequest {
  std::string host;        // UTF-8 host name or dotted address
  uint16_t port = 80;
  std::string target;      // path and query, printable ASCII starting with '/'
  std::string headerLine;  // one complete header line, e.g. "Content-Type: application/json"
  const uint8_t* body = nullptr;
  size_t bodyLength = 0;
  PostLimits limits;
};

// Sends Host, User-Agent, the header line and Content-Length; nothing else. Redirects are not followed.
// On success the reply bytes are appended to reply and, when asked for, contentType receives the reply's
// Content-Type value (empty when there is none). On failure reply is left as it was.
int Post(const PostRequest& request, std::vector<uint8_t>& reply, std::string* contentType = nullptr);

}  // namespace kest::http
