/*
 * Turns a preview id into a GET to a service on the same machine, runs it on a worker thread and
 * reads the JSON reply into template bytes and print data. StartPreviewFetch runs FetchPreview on
 * the worker and queues the outcome to the receiver; ReadPreviewReply is a separate step that
 * interprets the body. Worker and callback share the body and the success flag without a lock,
 * relying on the worker to finish writing before it queues the callback.
 */
#include "gui/preview/web_preview_fetch.h"

#include <json/value.h>

#include <climits>
#include <memory>
#include <thread>

#include "common/json/json_bytes.h"
#include "common/text/text_encode.h"
#include "platform/codepage/codepage.h"
#include "platform/http/http_get.h"
#include "platform/notify/queued_call.h"

namespace kest::gui {

namespace {

constexpr long kConnectTimeoutMs = 20000;

// Explicit ASCII ranges do not depend on the locale as isalnum does, so UTF-8 bytes from 0x80 up
// are escaped everywhere.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string PreviewRequestTarget(const std::u16string& id) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string target = "/preview?id=";
  for (const unsigned char c : kest::codepage::Utf16ToUtf8(id)) {
    if (IsUnreserved(c)) {
      target += static_cast<char>(c);
    } else {
      // High half first, then low half: a space (0x20) becomes "%20", and "é" (C3 A9) becomes
      // "%C3%A9". The byte is unsigned, which keeps the shifted index within 0 to 15.
      target += '%';
      target += kHex[c >> 4];
      target += kHex[c & 0x0F];
    }
  }
  return target;
}

bool FetchPreview(uint16_t port, const std::u16string& id, std::vector<uint8_t>& body) {
  kest::http::GetRequest request;
  request.host = "127.0.0.1";
  request.port = port;
  request.target = PreviewRequestTarget(id);
  request.limits.connectTimeoutMs = kConnectTimeoutMs;
  return kest::http::Get(request, body);
}

void StartPreviewFetch(QObject* receiver, uint16_t port, std::u16string id,
                       std::function<void(bool fetched, const std::vector<uint8_t>& body)> done) {
  // Shared ownership keeps both results alive after this function returns, until the worker and
  // the queued call have let go of them.
  auto body = std::make_shared<std::vector<uint8_t>>();
  auto fetched = std::make_shared<bool>(false);
  std::function<void()> handOver =
      kest::notify::QueuedOn(receiver, [done = std::move(done), body, fetched] { done(*fetched, *body); });
  // Nobody joins the thread, so it works only on what it captured by value.
  std::thread([port, id = std::move(id), body, fetched, handOver = std::move(handOver)] {
    *fetched = FetchPreview(port, id, *body);
    // Has to stay behind the assignment of the result, because the queued call reads both shared
    // values.
    handOver();
  }).detach();
}

PreviewReply ReadPreviewReply(const std::vector<uint8_t>& body) {
  PreviewReply reply;
  Json::Value root;
  if (!orvane::ParseJsonBytes(reinterpret_cast<const char*>(body.data()), body.size(), root) || !root.isObject())
    return reply;
  const Json::Value* ret = root.find("ret", "ret" + 3);
  const Json::Value* file = root.find("file", "file" + 4);
  const Json::Value* data = root.find("data", "data" + 4);
  // A "file" or "data" that is not text is as malformed as a missing one.
  reply.wellFormed = ret != nullptr && file != nullptr && file->isString() && data != nullptr && data->isString();
  int32_t code = -1;
  // A missing "ret", or one that is not an integer, counts as nonzero.
  const bool retZero = ret != nullptr && orvane::JsonInt32(*ret, code) && code == 0;
  // Independent of wellFormed: "ret" 0 and a text "file" without "data" still load the template,
  // although the reply is not well formed.
  if (!retZero || file == nullptr || !file->isString()) return reply;
  const std::string text = file->asString();
  reply.loadTemplate = true;
  // Text that is not Base64 gives no bytes: the template then fails to load.
  if (text.size() > INT_MAX || !Base64Decode(text.data(), static_cast<int>(text.size()), reply.templateBytes))
    reply.templateBytes.clear();
  if (data != nullptr && data->isString()) reply.printData = data->asString();
  return reply;
}

}  // namespace kest::gui
