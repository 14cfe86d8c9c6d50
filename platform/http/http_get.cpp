/*
 * Sends one GET through the shared curl_transfer steps, any failure giving false. Host and target
 * are checked before SetCommonOptions builds the URL from them, and Perform alone writes to reply,
 * on success only.
 */
#include "platform/http/http_get.h"

#include "platform/http/curl_transfer.h"

namespace kest::http {

bool Get(const GetRequest& request, std::vector<uint8_t>& reply) {
  Handle handle = NewHandle();
  if (!handle || !IsHostText(request.host) || !IsTargetText(request.target)) return false;
  CURL* h = handle.get();
  if (!SetCommonOptions(h, request.host, request.port, request.target, request.limits) ||
      curl_easy_setopt(h, CURLOPT_HTTPGET, 1L) != CURLE_OK || curl_easy_setopt(h, CURLOPT_PROXY, "") != CURLE_OK)
    return false;
  return Perform(h, request.limits, reply) == TransferResult::kOk;
}

}  // namespace kest::http
