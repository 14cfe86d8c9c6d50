/*
 * Turns a byte stream into NUL-ended JSON commands and acts on the number in each one's "ret"
 * member. Received chunks collect in pending_, and the dispatch loop cuts off one message at a
 * time, so a message may span several chunks and a chunk may hold several messages. Job commands
 * have their members checked before the matching callback runs, on the calling thread. A false
 * result travels up from the command handler to the caller, with the gathered bytes already
 * cleared.
 */
#include "service/link/server_messages.h"

#include <json/value.h>

#include <cstring>

#include "common/json/json_bytes.h"
#include "platform/codepage/codepage.h"

namespace kest::service {

namespace {

constexpr char16_t kPortText[] = u"打印失败：port不能为空或格式不正确！\r\n";

// An absent key and a value JsonInt32 refuses both give false, so callers report missing and
// malformed members alike.
bool MemberInt(const Json::Value& message, const char* key, int32_t& out) {
  return message.isMember(key) && orvane::JsonInt32(message[key], out);
}

bool MemberText(const Json::Value& message, const char* key, std::string& out) {
  if (!message.isMember(key) || !message[key].isString()) return false;
  out = message[key].asString();
  return true;
}

}  // namespace

std::optional<size_t> ServerMessageDispatcher::FindMessageEnd() {
  const size_t at = pending_.find('\0', scanned_);
  if (at == std::string::npos) {
    scanned_ = pending_.size();
    return std::nullopt;
  }
  return at;
}

bool ServerMessageDispatcher::Dispatch(const char* bytes, size_t count) {
  pending_.append(bytes, count);
  for (;;) {
    const std::optional<size_t> end = FindMessageEnd();
    if (!end) {
      // Only the unfinished rest is measured, after the complete messages are cut off; a rest of
      // exactly 10240000 bytes still passes.
      if (pending_.size() <= kMaxPendingMessageBytes) return true;
      log_.LogText(kLogAlways, u"\r\n====================数据包超出最大长度====================\r\n");
      Reset();
      return false;
    }
    const std::string text = pending_.substr(0, *end);
    if (!Act(text)) {
      Reset();
      return false;
    }
    pending_.erase(0, *end + 1);
    // Offsets shift with the erase and the bytes now at the front are unsearched: after "A" and
    // its NUL are cut from two messages "A" and "B", the search must start at B.
    scanned_ = 0;
  }
}

bool ServerMessageDispatcher::Act(const std::string& text) {
  Json::Value message;
  int32_t ret = 0;
  if (!orvane::ParseJsonBytes(text.data(), text.size(), message) || !message.isObject() ||
      !MemberInt(message, "ret", ret)) {
    log_.LogText(kLogAlways, u"\r\n====================命令解析失败====================\r\n");
    log_.LogText(kLogAlways, DataExcerpt(text));
    return false;
  }
  switch (ret) {
    case 0:
      return true;
    case 100: {
      int32_t port = 0;
      // A job request with a bad member is logged but still returns true, so the link stays up; an
      // unknown or unparsable command drops it.
      if (!MemberInt(message, "port", port)) {
        log_.LogText(kLogAlways, kPortText);
        return true;
      }
      log_.LogFormatted(kLogAlways, u"接收到打印指令：" + DecimalText(port) + u"\r\n");
      if (actions_.labelJob) actions_.labelJob(port);
      return true;
    }
    case 200:
      StartFileJob(message);
      return true;
    case 500:
      if (message.isMember("msg") && message["msg"].isString())
        log_.LogText(kLogAlways, DataExcerpt(message["msg"].asString()));
      else
        log_.LogText(kLogAlways, u"\r\n====================未知错误====================\r\n");
      return false;
    default:
      log_.LogText(kLogAlways, u"\r\n====================未知命令====================\r\n");
      log_.LogText(kLogAlways, DataExcerpt(text));
      return false;
  }
}

// Checks stop at the first bad member, so a refused request logs one text and starts no job.
void ServerMessageDispatcher::StartFileJob(const Json::Value& message) {
  FileJobParams params;
  if (!MemberInt(message, "port", params.port) || !MemberInt(message, "length", params.length)) {
    log_.LogText(kLogAlways, kPortText);
    return;
  }
  if (!MemberText(message, "sign", params.sign)) {
    log_.LogText(kLogAlways, u"打印失败：sign不能为空或格式不正确！\r\n");
    return;
  }
  if (!MemberInt(message, "copies", params.copies)) {
    log_.LogText(kLogAlways, u"打印失败：copies不能为空或格式不正确！\r\n");
    return;
  }
  if (!MemberText(message, "printer", params.printer)) {
    log_.LogText(kLogAlways, u"打印失败：printer不能为空或格式不正确！\r\n");
    return;
  }
  log_.LogFormatted(kLogAlways, u"接收到打印指令：" + DecimalText(params.port) + u"\r\n");
  // The address is the one given at construction, not a member of the message.
  params.serverIp = serverAddress_;
  if (actions_.fileJob) actions_.fileJob(std::move(params));
}

}  // namespace kest::service
