#pragma once
// What the HTTP requests of this folder share on their libcurl handle: the checks of the host and
// the target, the common options, the bounded reply of status 200 and the mapping of failures.

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/http_limits.h"

namespace kest::http {

struct HandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using Handle = std::unique_ptr<CURL, HandleDeleter>;

// A new handle, libcurl initialised once per process; null when that fails.
Handle NewHandle();

bool IsHostText(const std::string& host);
// Path and query: printable ASCII without spaces, starting with '/'.
bool IsTargetText(const std::string& target);

// http://host:port/target over HTTP/1.1 only, no redirects followed, the target sent as it is, the
// user agent "User-Agent" and the time limits. False when an option cannot be set.
bool SetCommonOptions(CURL* handle, const std::string& host, uint16_t port, const std::string& target,
                      const TransferLimits& limits);

enum class TransferResult {
  kOk,
  kConnectFailed,   // no connection (refused, unresolved, or the connect time ran out)
  kTransferFailed,  // sending or receiving failed, or the reply was cut short or too large
  kStatusFailed,    // no status, or a status other than 200
  kSetupFailed,     // the reply could not be taken
};

// Runs the request; with status 200 the body (at most limits.maxReplyBytes) is appended to reply,
// which is left as it was otherwise.
TransferResult Perform(CURL* handle, const TransferLimits& limits, std::vector<uint8_t>& reply);

}  // namespace kest::http
