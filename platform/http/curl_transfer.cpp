/*
 * Prepares libcurl handles for plain HTTP requests and runs them into a bounded buffer. A caller
 * takes a handle from NewHandle, checks host and target, calls SetCommonOptions, adds the options
 * of its own method and ends with Perform. During Perform libcurl hands the body to Receive piece
 * by piece, and the Receiver carries the reason for a stop back to MapTransferError.
 */
#include "platform/http/curl_transfer.h"

#include <mutex>

namespace kest::http {

namespace {

// Threads arriving together wait for the first one's initialisation. The outcome is kept, so a
// failure is not retried and each later NewHandle gives null.
bool GlobalInit() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

struct Receiver {
  CURL* handle = nullptr;
  std::vector<uint8_t> bytes;
  size_t limit = 0;
  bool statusRefused = false;
  bool tooLarge = false;
};

// Returning fewer bytes than offered makes libcurl abort the transfer, which is how both refusals
// here end it early.
size_t Receive(char* data, size_t size, size_t count, void* context) {
  auto* receiver = static_cast<Receiver*>(context);
  const size_t length = size * count;
  long status = 0;
  if (curl_easy_getinfo(receiver->handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
    receiver->statusRefused = true;  // the body of a refused request is not wanted
    return 0;
  }
  // Subtracting avoids overflow, since the stored size never passes the limit. With a limit of 100
  // and 90 bytes held, 10 more fit and 11 are refused.
  if (length > receiver->limit - receiver->bytes.size()) {
    receiver->tooLarge = true;
    return 0;
  }
  receiver->bytes.insert(receiver->bytes.end(), data, data + length);
  return length;
}

TransferResult MapTransferError(CURL* handle, CURLcode code, const Receiver& receiver) {
  // Comes first because the abort made by Receive reaches this point as a write error, which would
  // otherwise map to kTransferFailed.
  if (receiver.statusRefused) return TransferResult::kStatusFailed;
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return TransferResult::kConnectFailed;
    case CURLE_OPERATION_TIMEDOUT: {
      // One timeout code covers connecting and the whole exchange. A connect time still at zero
      // means no connection was made.
      curl_off_t connectTime = 0;
      curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connectTime);
      return connectTime == 0 ? TransferResult::kConnectFailed : TransferResult::kTransferFailed;
    }
    default:
      return TransferResult::kTransferFailed;
  }
}

}  // namespace

Handle NewHandle() {
  if (!GlobalInit()) return nullptr;
  return Handle(curl_easy_init());
}

// The letters allowed leave out ':', '/' and '@', so a host cannot change how the URL built from
// it splits up.
bool IsHostText(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  for (unsigned char c : host) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum && c != '.' && c != '-' && c != '_') return false;
  }
  return true;
}

bool IsTargetText(const std::string& target) {
  if (target.empty() || target[0] != '/') return false;
  // Unsigned, so that bytes from 0x80 up compare as large values and are refused instead of
  // turning negative.
  for (unsigned char c : target)
    if (c <= 0x20 || c >= 0x7F) return false;
  return true;
}

bool SetCommonOptions(CURL* h, const std::string& host, uint16_t port, const std::string& target,
                      const TransferLimits& limits) {
  // Host and target are joined unescaped, so IsHostText and IsTargetText must have passed. libcurl
  // copies the string, which may therefore end with this function.
  const std::string url = "http://" + host + ":" + std::to_string(port) + target;
  return curl_easy_setopt(h, CURLOPT_URL, url.c_str()) == CURLE_OK &&
         curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http") == CURLE_OK &&
         curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
         curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L) == CURLE_OK &&
         curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
         curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)) == CURLE_OK &&
         curl_easy_setopt(h, CURLOPT_USERAGENT, "User-Agent") == CURLE_OK &&
         curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs) == CURLE_OK &&
         curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs) == CURLE_OK;
}

TransferResult Perform(CURL* h, const TransferLimits& limits, std::vector<uint8_t>& reply) {
  Receiver receiver;
  receiver.handle = h;
  receiver.limit = limits.maxReplyBytes;
  if (curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Receive) != CURLE_OK ||
      curl_easy_setopt(h, CURLOPT_WRITEDATA, &receiver) != CURLE_OK)
    return TransferResult::kSetupFailed;

  const CURLcode performed = curl_easy_perform(h);
  if (performed != CURLE_OK) return MapTransferError(h, performed, receiver);
  // A reply without a body never reaches Receive, so its status has to be checked here as well.
  long status = 0;
  if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
    return TransferResult::kStatusFailed;
  reply.insert(reply.end(), receiver.bytes.begin(), receiver.bytes.end());
  return TransferResult::kOk;
}

}  // namespace kest::http
