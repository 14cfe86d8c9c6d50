#include "platform/http/http_post.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace kest::http {
namespace {

bool GlobalInit() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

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
  for (unsigned char c : target)
    if (c <= 0x20 || c >= 0x7F) return false;
  return true;
}

bool IsHeaderLine(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == 0 || colon == std::string::npos) return false;
  for (unsigned char c : line)
    if (c == '\r' || c == '\n' || c == 0) return false;
  return true;
}

struct Receiver {
  CURL* handle = nullptr;
  std::vector<uint8_t> bytes;
  size_t limit = 0;
  bool statusRefused = false;
  bool tooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* context) {
  auto* receiver = static_cast<Receiver*>(context);
  const size_t length = size * count;
  long status = 0;
  if (curl_easy_getinfo(receiver->handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) {
    receiver->statusRefused = true;  // the body of a refused request is not wanted
    return 0;
  }
  if (length > receiver->limit - receiver->bytes.size()) {
    receiver->tooLarge = true;
    return 0;
  }
  receiver->bytes.insert(receiver->bytes.end(), data, data + length);
  return length;
}

struct HandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

int MapTransferError(CURL* handle, CURLcode code, const Receiver& receiver) {
  if (receiver.statusRefused) return kPostStatusFailed;
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return kPostConnectFailed;
    case CURLE_OPERATION_TIMEDOUT: {
      curl_off_t connectTime = 0;
      curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connectTime);
      return connectTime == 0 ? kPostConnectFailed : kPostTransferFailed;
    }
    default:
      return kPostTransferFailed;
  }
}

}  // namespace

int Post(const PostRequest& request, std::vector<uint8_t>& reply, std::string* contentType) {
  if (contentType != nullptr) contentType->clear();
  if (!GlobalInit()) return kPostInitFailed;
  std::unique_ptr<CURL, HandleDeleter> handle(curl_easy_init());
  if (!handle) return kPostInitFailed;
  if (!IsHostText(request.host)) return kPostConnectFailed;
  if (!IsTargetText(request.target) || (request.body == nullptr && request.bodyLength != 0))
    return kPostRequestFailed;

  CURL* h = handle.get();
  const std::string url = "http://" + request.host + ":" + std::to_string(request.port) + request.target;
  static const char kEmpty[] = "";
  bool ok = curl_easy_setopt(h, CURLOPT_URL, url.c_str()) == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http") == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L) == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)) == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_USERAGENT, "User-Agent") == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, request.limits.connectTimeoutMs) == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, request.limits.totalTimeoutMs) == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_POST, 1L) == CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.bodyLength)) ==
                CURLE_OK &&
            curl_easy_setopt(h, CURLOPT_POSTFIELDS,
                             request.bodyLength != 0 ? reinterpret_cast<const char*>(request.body) : kEmpty) ==
                CURLE_OK;
  if (!ok) return kPostRequestFailed;

  if (!IsHeaderLine(request.headerLine)) return kPostHeaderFailed;
  std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, request.headerLine.c_str()));
  if (!headers) return kPostHeaderFailed;
  char lengthLine[48];
  std::snprintf(lengthLine, sizeof lengthLine, "Content-Length: %zu", request.bodyLength);
  // An empty "Expect:" and "Accept:" keep libcurl from adding its own.
  for (const char* line : {static_cast<const char*>(lengthLine), "Expect:", "Accept:"}) {
    curl_slist* extended = curl_slist_append(headers.get(), line);
    if (extended == nullptr) return kPostLengthHeaderFailed;
    headers.release();
    headers.reset(extended);
  }
  if (curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()) != CURLE_OK) return kPostHeaderFailed;

  Receiver receiver;
  receiver.handle = h;
  receiver.limit = request.limits.maxReplyBytes;
  if (curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Receive) != CURLE_OK ||
      curl_easy_setopt(h, CURLOPT_WRITEDATA, &receiver) != CURLE_OK)
    return kPostRequestFailed;

  const CURLcode performed = curl_easy_perform(h);
  if (performed != CURLE_OK) return MapTransferError(h, performed, receiver);
  long status = 0;
  if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200) return kPostStatusFailed;
  if (contentType != nullptr) {
    const char* type = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) *contentType = type;
  }
  reply.insert(reply.end(), receiver.bytes.begin(), receiver.bytes.end());
  return kPostOk;
}

}  // namespace kest::http
