#pragma once
// One HTTP/1.1 GET to a host and port, without a proxy, its status checked and its body read.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/http/http_limits.h"

namespace kest::http {

struct GetRequest {
  std::string host;    // UTF-8 host name or dotted address
  uint16_t port = 80;
  std::string target;  // path and query, printable ASCII starting with '/'
  TransferLimits limits;
};

// Sends Host, User-Agent and Accept; redirects are not followed and no proxy is asked,
// whatever the environment names. True with the body appended to reply when the status is 200;
// false for every failure, reply left as it was.
bool Get(const GetRequest& request, std::vector<uint8_t>& reply);

}  // namespace kest::http
