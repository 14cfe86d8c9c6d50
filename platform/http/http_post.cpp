/*
 * Sends one POST through the shared curl_transfer steps and turns each kind of failure into its
 * own kPost code. The checks run in a fixed order, so the first one to fail decides the code. The
 * body and the header list are lent to libcurl, not copied, and must live until Perform returns.
 */
#include "platform/http/http_post.h"

#include <cstdio>
#include <memory>

#include "platform/http/curl_transfer.h"

namespace kest::http {
namespace {

// Needs a name before the colon: "A: b" passes, ": b" does not. Line breaks would split it into
// several headers, and a zero byte would cut it short at c_str().
bool IsHeaderLine(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == 0 || colon == std::string::npos) return false;
  for (unsigned char c : line)
    if (c == '\r' || c == '\n' || c == 0) return false;
  return true;
}

struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

int PostResult(TransferResult result) {
  switch (result) {
    case TransferResult::kOk:
      return kPostOk;
    case TransferResult::kConnectFailed:
      return kPostConnectFailed;
    case TransferResult::kTransferFailed:
      return kPostTransferFailed;
    case TransferResult::kStatusFailed:
      return kPostStatusFailed;
    case TransferResult::kSetupFailed:
      break;
  }
  return kPostRequestFailed;
}

}  // namespace

int Post(const PostRequest& request, std::vector<uint8_t>& reply, std::string* contentType) {
  // Cleared before any return, so a failed call cannot leave an earlier reply's type behind.
  if (contentType != nullptr) contentType->clear();
  Handle handle = NewHandle();
  if (!handle) return kPostInitFailed;
  if (!IsHostText(request.host)) return kPostConnectFailed;
  if (!IsTargetText(request.target) || (request.body == nullptr && request.bodyLength != 0))
    return kPostRequestFailed;

  CURL* h = handle.get();
  static const char kEmpty[] = "";
  // The explicit size lets the body hold zero bytes. A body of length 0 still gets a non-null
  // pointer, because with a null one libcurl would ask a read callback for the data.
  bool ok = SetCommonOptions(h, request.host, request.port, request.target, request.limits) &&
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
  // The text takes 16 characters and a 64-bit length at most 20 digits, so 37 bytes with the
  // terminator fit.
  char lengthLine[48];
  std::snprintf(lengthLine, sizeof lengthLine, "Content-Length: %zu", request.bodyLength);
  // An empty "Expect:" and "Accept:" keep libcurl from adding its own.
  for (const char* line : {static_cast<const char*>(lengthLine), "Expect:", "Accept:"}) {
    curl_slist* extended = curl_slist_append(headers.get(), line);
    if (extended == nullptr) return kPostLengthHeaderFailed;
    // Appending returns the head of the same list, so ownership is released first; reset alone
    // would free the list it is about to hold. On a null result the old list is still owned and
    // gets freed.
    headers.release();
    headers.reset(extended);
  }
  if (curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()) != CURLE_OK) return kPostHeaderFailed;

  std::vector<uint8_t> body;
  const int result = PostResult(Perform(h, request.limits, body));
  if (result != kPostOk) return result;
  if (contentType != nullptr) {
    const char* type = nullptr;
    // The string belongs to the handle, so it is copied before the handle is cleaned up on return.
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) *contentType = type;
  }
  reply.insert(reply.end(), body.begin(), body.end());
  return kPostOk;
}

}  // namespace kest::http
